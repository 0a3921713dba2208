brenmoor_fuzzer(lng ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_lng.cpp brenmoor_services)
