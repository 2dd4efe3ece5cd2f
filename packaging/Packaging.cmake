# Install rules and the Debian package (cpack -G DEB in the build folder):
# /opt/tolvank holds the executable with the five media folders beside it, as
# the path rules need; /usr/bin/tolvank starts it there.
set(TOLVANK_APP_ID be.korvex.Tolvank)
set(TOLVANK_PACKAGING ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS tolvank RUNTIME DESTINATION opt/tolvank)
foreach(folder ${TOLVANK_MEDIA_FOLDERS})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/${folder} DESTINATION opt/tolvank)
endforeach()
install(PROGRAMS ${TOLVANK_PACKAGING}/tolvank.sh DESTINATION usr/bin RENAME tolvank)
install(FILES ${TOLVANK_PACKAGING}/${TOLVANK_APP_ID}.desktop DESTINATION usr/share/applications)
install(FILES ${TOLVANK_PACKAGING}/${TOLVANK_APP_ID}.metainfo.xml DESTINATION usr/share/metainfo)
# The licences and sources of everything shipped (fonts, pictures, voice) reach the user here.
install(FILES ${TOLVANK_PACKAGING}/copyright ${CMAKE_SOURCE_DIR}/assets/CREDITS.md DESTINATION usr/share/doc/tolvank)
install(FILES ${CMAKE_SOURCE_DIR}/assets/stored/icon.svg DESTINATION usr/share/icons/hicolor/scalable/apps
        RENAME ${TOLVANK_APP_ID}.svg)

# PNG icons for desktops and menus that do not draw SVG.
find_program(TOLVANK_RSVG rsvg-convert)
if(TOLVANK_RSVG)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/icons/${size}/${TOLVANK_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
      COMMAND ${TOLVANK_RSVG} -w ${size} -h ${size} -o ${png} ${CMAKE_SOURCE_DIR}/assets/stored/icon.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/assets/stored/icon.svg)
    list(APPEND TOLVANK_ICONS ${png})
    install(FILES ${png} DESTINATION usr/share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(tolvank_icons ALL DEPENDS ${TOLVANK_ICONS})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvank)
set(CPACK_PACKAGE_VENDOR KORVEX)
set(CPACK_PACKAGE_CONTACT "KORVEX <tolvank@korvex.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "leren lezen voor jonge kinderen: je hoort wat je ziet")
set(CPACK_PACKAGE_DESCRIPTION "Tolvank shows a letter, digit, colour, day, month, season, animal or thing and says it at the same time. It reads only its own pictures and sounds, writes nothing and never goes online.")
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# Libraries from dpkg-shlibdeps; the soundfont is loaded at run time, so it is
# named here (the X11 platform plugin comes with Qt's GUI library).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads SDL2_mixer itself when the first sound plays, so the
# dependency scan of the executable does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, libsdl2-mixer-2.0-0 (>= 2.6)")
# On a Wayland desktop without Qt's Wayland plugin the program runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The build keeps its debug information; the package does not.
set(CPACK_STRIP_FILES ON)
include(CPack)
