# `cmake --install`: the program, its assets, and what a desktop needs to show it (launcher entry, icon, AppStream
# metadata), in the usual places. `make package` makes a Debian package of the same files with CPack.
include(GNUInstallDirs)

# The program looks for its assets at ../share/tileleap from its own folder (src/game/AssetsFolder.h).
file(RELATIVE_PATH assets_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/tileleap)
if(NOT assets_from_program STREQUAL "../share/tileleap")
  message(WARNING "the installed program looks for its assets at ../share/tileleap beside its folder, but these "
                  "install folders put them at ${assets_from_program}: set TILELEAP_ASSETS_DIR when running it")
endif()

set(TILELEAP_APP_ID com.korvane.Tileleap)
install(TARGETS tileleap RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tileleap)
install(FILES ${TILELEAP_BUILD_ASSETS_DIR}/fonts/DejaVuSans.ttf ${TILELEAP_BUILD_ASSETS_DIR}/fonts/DejaVuSans-Bold.ttf
              ${TILELEAP_BUILD_ASSETS_DIR}/fonts/LICENSE-DejaVu.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tileleap/fonts)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${TILELEAP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${TILELEAP_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${TILELEAP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tileleap)
set(CPACK_PACKAGE_VENDOR Korvane)
set(CPACK_PACKAGE_CONTACT "Korvane <tileleap@korvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D racing game of ragdolls leaping over numbered tiles")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Tileleap is a racing game for a phone held upright, played here in a window. Racers are physics ragdolls: drag "
  "to turn and set the power, release to leap along an arc over a track of numbered tiles, and be the first into "
  "the finish.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# GL and EGL are loaded at run time (libepoxy, SDL), so no link names them: the window and the offscreen driver
# need them all the same.
set(loaded_at_run_time "libgl1, libegl1")
find_program(TILELEAP_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TILELEAP_DPKG_SHLIBDEPS)
  # The libraries the program links, each at the version it was built against; ours are added to them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${loaded_at_run_time}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libepoxy0, libbullet3.24, \
libspdlog1.10, libfmt9, libstb0, ${loaded_at_run_time}")
endif()
include(CPack)
