# `cmake --install` and `cpack`. The programs find their data beside themselves, so all go into one folder.

include(GNUInstallDirs)
set(home ${CMAKE_INSTALL_LIBEXECDIR}/brasswhistle)

foreach(program brasswhistle brasswhistle-server brasswhistle-lobby)
    if(TARGET ${program})
        install(TARGETS ${program} DESTINATION ${home})
        file(CREATE_LINK ../${home}/${program} ${PROJECT_BINARY_DIR}/${program}.link SYMBOLIC)
        install(FILES ${PROJECT_BINARY_DIR}/${program}.link DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${program})
    endif()
endforeach()
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/data DESTINATION ${home})
install(FILES config/brasswhistle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(icon icons/brand/window.png)
install(CODE "file(ARCHIVE_EXTRACT INPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/data/bundles/icons.zip
                   DESTINATION ${PROJECT_BINARY_DIR} PATTERNS ${icon})")
# In the icon theme's folders, which desktops search under a user's own prefix too; pixmaps/ they search only in /usr.
install(FILES ${PROJECT_BINARY_DIR}/${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps
        RENAME brasswhistle.png)

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Brasswhistle maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A shooter with scoped long-range rifles")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1-mesa-dri, fonts-play, fonts-inter, fonts-material-design-icons-iconfont")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS redis-server)
include(CPack)
