# The file search's mask on arbitrary masks and names.
bildax_add_fuzzer(filetools_mask SOURCES ${CMAKE_CURRENT_LIST_DIR}/filetools_mask.cpp
                  LIBS bildax_filetools)
