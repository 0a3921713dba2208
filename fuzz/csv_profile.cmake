brenmoor_fuzzer(csv_profile ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_csv_profile.cpp brenmoor_formats brenmoor_model brenmoor_platform Qt6::Core)
