# What `cmake --install` puts into a prefix: the program, and what a desktop
# needs to show it and to open settings files with it (desktop entry, MIME
# type, AppStream metainfo, icons). The help pages and the toolbar pictures
# are built into the program, so it finds them from any prefix.
include(GNUInstallDirs)

set(MIVRO_LICENSE "LicenseRef-proprietary" CACHE STRING "The program's licence as an SPDX expression, for the AppStream metainfo")
set(MIVRO_SCREENSHOT_URL "${MIVRO_HOME_PAGE}screenshot.png" CACHE STRING "Where software centres find the screenshot of the main window")
set(MIVRO_APP_ID io.github.mivro.Mivro)

# The desktop entry and the MIME type come from the same code as the
# association the program writes for its user.
add_executable(mivro_desktop_files tools/desktopfiles.cpp)
target_link_libraries(mivro_desktop_files PRIVATE mivro_core Qt6::Svg)
set(mivro_run_tool ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:mivro_desktop_files>)

set(desktop_out ${CMAKE_BINARY_DIR}/desktop)
set(MIVRO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(desktop_outputs ${desktop_out}/${MIVRO_APP_ID}.xml)
add_custom_command(OUTPUT ${desktop_out}/${MIVRO_APP_ID}.xml
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}
    COMMAND ${mivro_run_tool} mime ${desktop_out}/${MIVRO_APP_ID}.xml
    DEPENDS mivro_desktop_files
    VERBATIM)
foreach(size IN LISTS MIVRO_ICON_SIZES)
    set(png ${desktop_out}/icons/${size}x${size}/${MIVRO_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_out}/icons/${size}x${size}
        COMMAND ${mivro_run_tool} png ${CMAKE_SOURCE_DIR}/data/icons/mivro.svg ${size} ${png}
        DEPENDS mivro_desktop_files ${CMAKE_SOURCE_DIR}/data/icons/mivro.svg
        VERBATIM)
    list(APPEND desktop_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(mivro_desktop_data ALL DEPENDS ${desktop_outputs})

configure_file(data/desktop/${MIVRO_APP_ID}.metainfo.xml.in ${desktop_out}/${MIVRO_APP_ID}.metainfo.xml @ONLY)

install(TARGETS mivro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/icons/mivro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${MIVRO_APP_ID}.svg)
install(FILES ${desktop_out}/${MIVRO_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${desktop_out}/${MIVRO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The entry names the program by its full path in the prefix chosen at
# install time (cmake --install --prefix), not the configured one.
install(CODE "
    set(entry \"${desktop_out}/install/${MIVRO_APP_ID}.desktop\")
    file(MAKE_DIRECTORY \"${desktop_out}/install\")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            \"$<TARGET_FILE:mivro_desktop_files>\" entry \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/mivro\" \"\${entry}\"
        RESULT_VARIABLE written)
    if(NOT written EQUAL 0)
        message(FATAL_ERROR \"The desktop entry could not be written: \${entry}\")
    endif()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE FILES \"\${entry}\")
")
