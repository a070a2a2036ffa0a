# The whole program against feh, qimgv and a bare Qt program, from the start
# to the shown picture (bench/view.sh). view_probe starts a viewer under X and
# watches the screen until the picture is on it; view_qlabel is the bare Qt
# viewer, Qt's own floor. Xlib comes with the benchmark's own packages, which
# bench/view.sh installs; without it the probe is left out.
find_package(X11)
if(X11_FOUND)
    add_executable(view_probe ${CMAKE_CURRENT_LIST_DIR}/view_probe.cpp)
    target_link_libraries(view_probe PRIVATE X11::X11)
    set_target_properties(view_probe PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
endif()

add_executable(view_qlabel ${CMAKE_CURRENT_LIST_DIR}/view_qlabel.cpp)
target_link_libraries(view_qlabel PRIVATE Qt6::Widgets)
set_target_properties(view_qlabel PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
