brenmoor_fuzzer(ofx ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ofx.cpp brenmoor_formats brenmoor_model brenmoor_platform Qt6::Core)
