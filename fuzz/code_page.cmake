brenmoor_fuzzer(code_page ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_code_page.cpp brenmoor_platform)
