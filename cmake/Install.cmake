# Install rules and the Debian package. `cmake --install build/release --prefix P` puts the
# program in P/bin, its data in P/share/haulpark/data (where the program looks for it, relative
# to itself), a desktop entry and an icon; `cpack -G DEB` in the build folder makes a .deb.
include(GNUInstallDirs)

if(TARGET haulpark)
  install(TARGETS haulpark RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/haulpark/data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/haulpark.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/haulpark.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME haulpark)
set(CPACK_PACKAGE_VENDOR "The Haulpark team")
set(CPACK_PACKAGE_CONTACT "The Haulpark team <haulpark@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D driving game about parking and car transport")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a car-transport truck and a car through a town to lit parking markers over twenty "
    "levels; coins unlock further trucks in the garage.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the program links come from dpkg-shlibdeps; what it opens at run time
# (the font, the GL drivers, libcurl for remote configuration addresses) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig-config, libgl1-mesa-dri, libcurl4")
set(CPACK_STRIP_FILES ON)
include(CPack)
