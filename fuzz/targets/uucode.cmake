# The uudecoder on arbitrary text.
bildax_add_fuzzer(uucode SOURCES ${CMAKE_CURRENT_LIST_DIR}/uucode_fuzz.cpp LIBS bildax_uudecode)
