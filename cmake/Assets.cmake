# The build's copy of the assets, build/<preset>/assets: the tree's assets/ plus the fonts and their licence.
# The program finds it at run time beside itself (build/<preset>/tileleap) and the test and benchmark programs one
# folder up (build/<preset>/tests/, build/<preset>/bench/): see src/game/AssetsFolder.h. Copied rather than linked,
# so that a build reads its files as an installed copy does; a changed file is copied again by the next build.
set(TILELEAP_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where fonts-dejavu-core keeps DejaVu Sans")
set(TILELEAP_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH
  "The DejaVu fonts' copyright and licence, shipped beside them")
set(TILELEAP_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)
set(TILELEAP_BUILD_ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)

foreach(file IN ITEMS ${TILELEAP_FONTS})
  if(NOT EXISTS ${TILELEAP_FONT_DIR}/${file})
    message(FATAL_ERROR "${TILELEAP_FONT_DIR}/${file} is missing: install fonts-dejavu-core (scripts/install-deps)")
  endif()
endforeach()
if(NOT EXISTS ${TILELEAP_FONT_LICENSE})
  message(FATAL_ERROR "${TILELEAP_FONT_LICENSE} is missing: install fonts-dejavu-core (scripts/install-deps)")
endif()

# tileleap_copy_asset(FROM TO): one file into the build's assets, copied again whenever the original changes.
set(tileleap_asset_copies)
function(tileleap_copy_asset from to)
  add_custom_command(OUTPUT ${TILELEAP_BUILD_ASSETS_DIR}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${from} ${TILELEAP_BUILD_ASSETS_DIR}/${to}
    DEPENDS ${from} VERBATIM)
  set(tileleap_asset_copies ${tileleap_asset_copies} ${TILELEAP_BUILD_ASSETS_DIR}/${to} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE tree_assets CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
foreach(file IN LISTS tree_assets)
  tileleap_copy_asset(${PROJECT_SOURCE_DIR}/assets/${file} ${file})
endforeach()
foreach(file IN LISTS TILELEAP_FONTS)
  tileleap_copy_asset(${TILELEAP_FONT_DIR}/${file} fonts/${file})
endforeach()
tileleap_copy_asset(${TILELEAP_FONT_LICENSE} fonts/LICENSE-DejaVu.txt)

add_custom_target(tileleap_assets ALL DEPENDS ${tileleap_asset_copies})
