# Frames as a scanner sends them, gathered into a DIB.
bildax_add_fuzzer(scan_frames SOURCES ${CMAKE_CURRENT_LIST_DIR}/scan_frames_fuzz.cpp
                  LIBS bildax_scanframes bildax_dib)
