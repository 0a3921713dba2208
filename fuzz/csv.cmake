brenmoor_fuzzer(csv ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_csv.cpp brenmoor_formats brenmoor_model brenmoor_platform Qt6::Core)
