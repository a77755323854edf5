# The game reads its data from one folder: the repository's assets/ plus the fonts,
# copied from their Debian package at build time (the repository carries no binaries).
set(POURTIDE_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(POURTIDE_FONT_SOURCE /usr/share/fonts/truetype/dejavu)
# The UI's face: a rounded sans (Quicksand), with DejaVu behind it for the glyphs it lacks.
set(POURTIDE_UI_FONT_SOURCE /usr/share/fonts/truetype/quicksand)
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
# Shader files live beside the code that uses them and are gathered into assets/shaders.
file(GLOB_RECURSE SHADER_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.shader)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assets.stamp
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${POURTIDE_ASSETS_DIR}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${POURTIDE_ASSETS_DIR}/fonts ${POURTIDE_ASSETS_DIR}/shaders
  COMMAND ${CMAKE_COMMAND} -E copy ${SHADER_FILES} ${POURTIDE_ASSETS_DIR}/shaders/
  COMMAND ${CMAKE_COMMAND} -E copy ${POURTIDE_FONT_SOURCE}/DejaVuSans.ttf ${POURTIDE_FONT_SOURCE}/DejaVuSans-Bold.ttf
          ${POURTIDE_ASSETS_DIR}/fonts/
  COMMAND ${CMAKE_COMMAND} -E copy ${POURTIDE_UI_FONT_SOURCE}/Quicksand-Medium.ttf ${POURTIDE_UI_FONT_SOURCE}/Quicksand-Bold.ttf
          ${POURTIDE_ASSETS_DIR}/fonts/
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets.stamp
  DEPENDS ${ASSET_FILES} ${SHADER_FILES}
  COMMENT "Copying assets and fonts")
add_custom_target(pourtide_assets ALL DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)
