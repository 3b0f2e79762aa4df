# `cmake --install build --prefix PREFIX`: the game in PREFIX/bin, its baked
# data in PREFIX/share/grolms (where the game looks from its bin/ folder, so
# these two paths go together), and a menu entry with its icon.
install(TARGETS grolms RUNTIME DESTINATION bin)
# The data only: what a player's runs leave in the build's game folder
# (settings, replays) stays behind.
install(DIRECTORY ${GAME_DIR}/ DESTINATION share/grolms
  FILES_MATCHING PATTERN "*.bmp" PATTERN "*.txt" PATTERN "*.dat"
  PATTERN "options.txt" EXCLUDE PATTERN "settings.txt" EXCLUDE PATTERN "replays" EXCLUDE)
install(FILES ${GAME_DIR}/grolms.png DESTINATION share/icons/hicolor/64x64/apps)
# The menu entry names the installed executable by its full path, known only
# when installing (--prefix may change it).
set(GROLMS_DESKTOP_IN ${CMAKE_SOURCE_DIR}/assets/desktop/grolms.desktop.in)
install(CODE "
  set(GROLMS_INSTALLED_EXE \"\${CMAKE_INSTALL_PREFIX}/bin/grolms\")
  set(desktop \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/grolms.desktop\")
  message(STATUS \"Installing: \${desktop}\")
  configure_file(\"${GROLMS_DESKTOP_IN}\" \"\${desktop}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${desktop}\")
")
