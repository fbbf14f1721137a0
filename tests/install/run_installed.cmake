# cmake -DBUILD_DIR=... -DPREFIX=... -P run_installed.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

foreach(path
    bin/brimvale bin/brimvale-backend libexec/brimvale/brimvale-reminder
    share/brimvale/assets/data/NotificationData.json share/brimvale/assets/fonts/DejaVuSans.ttf
    share/applications/brimvale.desktop share/icons/hicolor/scalable/apps/brimvale.svg
    share/icons/hicolor/48x48/apps/brimvale.png share/icons/hicolor/256x256/apps/brimvale.png
    lib/systemd/system/brimvale-backend.service)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# Away from the source tree and without $BRIMVALE_ASSETS, so only the prefix can serve the assets.
unset(ENV{BRIMVALE_ASSETS})
set(data "${PREFIX}/player-data")
file(MAKE_DIRECTORY "${data}")
execute_process(COMMAND "${PREFIX}/bin/brimvale" --version OUTPUT_VARIABLE version RESULT_VARIABLE ran)
if(NOT ran EQUAL 0 OR NOT version MATCHES "^brimvale [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version answered ${ran}: ${version}")
endif()
execute_process(COMMAND "${PREFIX}/bin/brimvale" --headless --frames 60 --seed 1 --data-dir "${data}"
    --backend http://127.0.0.1:9
  WORKING_DIRECTORY /
  OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${ran}):\n${output}")
endif()
string(FIND "${output}" "assets from ${PREFIX}/bin/../share/brimvale/assets" at)
if(at EQUAL -1)
  string(FIND "${output}" "assets from ${PREFIX}/share/brimvale/assets" at)
endif()
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not take its assets from the prefix:\n${output}")
endif()
if(NOT output MATCHES "stopped after 60 frames")
  message(FATAL_ERROR "the installed game did not run its 60 frames:\n${output}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
