# Slide shows and scripts: the runner over arbitrary script bytes, and the
# file names of dropped uri lists.
bildax_add_fuzzer(slideshow_script SOURCES ${CMAKE_CURRENT_LIST_DIR}/slideshow_script.cpp
                  LIBS bildax_slideshow)
bildax_add_fuzzer(slideshow_urilist SOURCES ${CMAKE_CURRENT_LIST_DIR}/slideshow_urilist.cpp
                  LIBS bildax_slideshow)
