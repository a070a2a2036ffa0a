# Window-free shared helpers.
# The settings file: reads and writes on arbitrary bytes.
bildax_add_fuzzer(common_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/common_ini.cpp LIBS bildax_common)
# The name in the "begin" line of a uuencoded file, and the line splitter.
bildax_add_fuzzer(common_uue_name SOURCES ${CMAKE_CURRENT_LIST_DIR}/common_uue_name.cpp
                  LIBS bildax_common)
# The tips file's lines.
bildax_add_fuzzer(common_tips SOURCES ${CMAKE_CURRENT_LIST_DIR}/common_tips.cpp LIBS bildax_common)
