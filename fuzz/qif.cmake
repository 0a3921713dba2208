brenmoor_fuzzer(qif ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_qif.cpp brenmoor_formats brenmoor_model brenmoor_platform Qt6::Core)
