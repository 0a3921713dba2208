brenmoor_fuzzer(dates ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_dates.cpp brenmoor_model)
