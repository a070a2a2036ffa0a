# The line splitter of received executes, and the database link's answer
# handlers on what it gives.
bildax_add_fuzzer(dde_lines SOURCES ${CMAKE_CURRENT_LIST_DIR}/dde_lines.cpp
                  LIBS bildax_dblink bildax_ddetext)
