# The Debian package (scripts/package.sh runs CPack): the installation folder below
# /usr/lib/tallyhoop, a command on the path, a desktop entry and the icon. The program folder is
# read-only there, so settings, master data and games go to the user's data folder.
set(TALLYHOOP_PACKAGE_DIR lib/tallyhoop)
install(DIRECTORY ${TALLYHOOP_APP_DIR}/ DESTINATION ${TALLYHOOP_PACKAGE_DIR}
        USE_SOURCE_PERMISSIONS
        PATTERN "Datastore/*" EXCLUDE
        PATTERN "Save/*" EXCLUDE
        PATTERN "Temp/*" EXCLUDE
        PATTERN "*.tmp" EXCLUDE)
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${TALLYHOOP_PACKAGE_DIR}/Tallyhoop
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tallyhoop\" SYMBOLIC)")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tallyhoop.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/tools/pictures/bundles/pictures-ENG/pictures/icon.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME tallyhoop.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyhoop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tallyhoop developers <dev@tallyhoop.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Live basketball statistics at the table")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libqt6sql6-sqlite, libcurl4, libzip4, libpugixml1v5, libssl3, fonts-dejavu-core")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
