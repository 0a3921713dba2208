# Test support of the statement formats, without GoogleTest, so that the benchmarks may link
# it too: statements read the way the window reads them.
if(NOT TARGET brenmoor_formats_testsupport)
  add_library(brenmoor_formats_testsupport STATIC
    ${CMAKE_CURRENT_LIST_DIR}/statement_road.cpp ${CMAKE_CURRENT_LIST_DIR}/statement_road.h)
  target_include_directories(brenmoor_formats_testsupport PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(brenmoor_formats_testsupport PUBLIC brenmoor_formats)
endif()
