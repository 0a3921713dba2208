brenmoor_fuzzer(workbook ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_workbook.cpp brenmoor_services)
