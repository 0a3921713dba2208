brenmoor_fuzzer(zip ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_zip.cpp brenmoor_services)
