# Installation to the freedesktop places and the Debian package.
#   cmake --install build/release --prefix /usr/local
#   cpack --config build/release/CPackConfig.cmake -G DEB      (from build/release)

# The icon at the sizes an icon theme looks for, drawn from its SVG at build time.
add_executable(render_icon "${CMAKE_SOURCE_DIR}/tools/render_icon/render_icon.cpp")
target_link_libraries(render_icon PRIVATE PkgConfig::RSVG)
set(BRIMVALE_ICON_SVG "${CMAKE_SOURCE_DIR}/packaging/brimvale.svg")
set(BRIMVALE_ICON_SIZES 32 48 64 128 256 512)
set(icon_pngs "")
foreach(size IN LISTS BRIMVALE_ICON_SIZES)
  set(png "${CMAKE_BINARY_DIR}/icons/${size}x${size}/brimvale.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND render_icon "${BRIMVALE_ICON_SVG}" ${size} "${png}"
    DEPENDS render_icon "${BRIMVALE_ICON_SVG}"
    COMMENT "Drawing the ${size}x${size} icon" VERBATIM)
  list(APPEND icon_pngs "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(brimvale_icons ALL DEPENDS ${icon_pngs})

install(TARGETS brimvale RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The reminder process is started by the game, not by people: a helper program.
install(TARGETS brimvale-reminder RUNTIME DESTINATION "${CMAKE_INSTALL_LIBEXECDIR}/brimvale")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${BRIMVALE_INSTALL_ASSETS}"
  PATTERN "README.md" EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/brimvale.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${BRIMVALE_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${CMAKE_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/brimvale")

if(TARGET brimvale-backend)
  install(TARGETS brimvale-backend RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  # The unit names the program where this install puts it, so it is written at install time
  # (a package installs to /usr whatever the build tree was configured with).
  set(unit "${CMAKE_BINARY_DIR}/packaging/brimvale-backend.service")
  install(CODE "
    set(BACKEND_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/brimvale-backend\")
    configure_file(\"${CMAKE_SOURCE_DIR}/packaging/brimvale-backend.service\" \"${unit}\" @ONLY)")
  # lib/systemd/system is where Debian's packages put system units, whatever the prefix.
  install(FILES "${unit}" DESTINATION "lib/systemd/system")
endif()

set(CPACK_PACKAGE_NAME "brimvale")
set(CPACK_PACKAGE_VENDOR "Brimvale")
set(CPACK_PACKAGE_CONTACT "Brimvale developers <dev@brimvale.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Merge dragons of four elements on a field of nodes for gold, buy upgrades, battle computer tamers up a ladder of leagues and play a target-practice minigame. Includes brimvale-backend, the development game backend, with a systemd unit.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The runtime packages of the libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Reminders are shown by the desktop's notification service; the package works without one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dbus-user-session")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "notification-daemon | xfce4-notifyd | dunst")
set(CPACK_GENERATOR "DEB")
include(CPack)
