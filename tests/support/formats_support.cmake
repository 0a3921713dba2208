# Test support of the statement formats, without GoogleTest, so that the benchmarks link it
# too: statements read the way the window reads them, and QFX documents as lists of lines.
if(NOT TARGET brenmoor_formats_testsupport)
  add_library(brenmoor_formats_testsupport STATIC
    ${CMAKE_CURRENT_LIST_DIR}/statement_road.cpp ${CMAKE_CURRENT_LIST_DIR}/statement_road.h
    ${CMAKE_CURRENT_LIST_DIR}/qfx_document.cpp ${CMAKE_CURRENT_LIST_DIR}/qfx_document.h)
  target_include_directories(brenmoor_formats_testsupport PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(brenmoor_formats_testsupport PUBLIC brenmoor_formats)
endif()
