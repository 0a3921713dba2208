brenmoor_fuzzer(ini ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_ini.cpp brenmoor_services)
