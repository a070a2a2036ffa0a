# Picture editing: the filter files of the user filter.
bildax_add_fuzzer(editing_filter_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/editing_filter_file.cpp
                  LIBS bildax_editing_core)
