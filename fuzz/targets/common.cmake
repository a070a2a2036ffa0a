# Window-free shared helpers: the settings file.
bildax_add_fuzzer(common_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/common_ini.cpp LIBS bildax_common)
