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
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tallyhoop\" SYMBOLIC)
  file(CREATE_LINK ../${TALLYHOOP_PACKAGE_DIR}/tallyhoop-cli
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tallyhoop-cli\" SYMBOLIC)")
# The command-line tool's manual, where its --help says it is.
install(FILES ${PROJECT_SOURCE_DIR}/cli/README.md DESTINATION share/doc/tallyhoop
        RENAME tallyhoop-cli.md)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tallyhoop.desktop DESTINATION share/applications)
# What a distribution expects beside the program (scripts/package/check-package.sh checks it all
# with lintian, desktop-file-validate and appstreamcli): the AppStream description, the manual
# pages (made from the programs' --help, tools/manpages), bash completion for tallyhoop-cli, the
# copyright file and the changelog.
set(TALLYHOOP_PACKAGE_FILES ${PROJECT_SOURCE_DIR}/scripts/package)
install(FILES ${TALLYHOOP_PACKAGE_FILES}/net.tallyhoop.tallyhoop.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/man/tallyhoop.1.gz ${PROJECT_BINARY_DIR}/man/tallyhoop-cli.1.gz
        DESTINATION share/man/man1)
install(FILES ${TALLYHOOP_PACKAGE_FILES}/copyright DESTINATION share/doc/tallyhoop)
install(FILES ${TALLYHOOP_PACKAGE_FILES}/tallyhoop-cli.bash-completion
        DESTINATION share/bash-completion/completions RENAME tallyhoop-cli)
# The installation folder is copied as it is built (with debug information); the package's
# programs are stripped.
install(CODE "foreach(program Tallyhoop THUpdate tallyhoop-cli)
  execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded --remove-section=.comment
                          --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TALLYHOOP_PACKAGE_DIR}/\${program}\"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()")
# The changelog's date is that of the commit built, so the same sources give the same package.
execute_process(COMMAND git log -1 --format=%aD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                OUTPUT_VARIABLE TALLYHOOP_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_QUIET)
if(NOT TALLYHOOP_CHANGELOG_DATE)
  string(TIMESTAMP TALLYHOOP_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
configure_file(${TALLYHOOP_PACKAGE_FILES}/changelog.in ${PROJECT_BINARY_DIR}/package-doc/changelog
               @ONLY)
install(CODE "execute_process(COMMAND python3 -c \"import gzip,sys; data=open(sys.argv[1],'rb').read(); f=open(sys.argv[2],'wb'); z=gzip.GzipFile(filename='',mode='wb',fileobj=f,compresslevel=9,mtime=0); z.write(data); z.close(); f.close()\" ${PROJECT_BINARY_DIR}/package-doc/changelog \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/doc/tallyhoop/changelog.gz\" COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${PROJECT_BINARY_DIR}/tools/pictures/bundles/pictures-ENG/pictures/icon.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME tallyhoop.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyhoop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tallyhoop developers <dev@tallyhoop.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Live basketball statistics at the table")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallyhoop records the statistics of a basketball game live, courtside: two\n"
    "operators enter every event on one console (a second pointing device, the\n"
    "mouse or the keyboard), the game is saved after every input and sent live to\n"
    "a statistics server. Box scores, shot charts, event lists and spreadsheet\n"
    "exports are printed from it. The package also holds tallyhoop-cli, the\n"
    "command-line tool, and the updater.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libqt6widgets6, libqt6sql6-sqlite, libcurl4, libzip4, libpugixml1v5, libssl3, fonts-dejavu-core")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
