# Assembles the runnable installation folder ${TALLYHOOP_APP_DIR}: the shipped files, the
# default settings file and the empty folders the program writes into.
set(TALLYHOOP_INSTALL_SOURCE ${CMAKE_CURRENT_LIST_DIR})

foreach(sub Datastore Save Temp Pictures Template Library)
  file(MAKE_DIRECTORY ${TALLYHOOP_APP_DIR}/${sub})
endforeach()

set(TALLYHOOP_PUBLIC_KEY_FILE ${PROJECT_SOURCE_DIR}/updater/update-public-key.txt)
set(TALLYHOOP_INI_ARGS ${TALLYHOOP_APP_DIR}/tallyhoop.ini)
set(TALLYHOOP_INI_DEPENDS tallyhoop-default-ini)
if(EXISTS ${TALLYHOOP_PUBLIC_KEY_FILE})
  list(APPEND TALLYHOOP_INI_ARGS ${TALLYHOOP_PUBLIC_KEY_FILE})
  list(APPEND TALLYHOOP_INI_DEPENDS ${TALLYHOOP_PUBLIC_KEY_FILE})
endif()

add_custom_command(
  OUTPUT ${TALLYHOOP_APP_DIR}/tallyhoop.ini
  COMMAND tallyhoop-default-ini ${TALLYHOOP_INI_ARGS}
  DEPENDS ${TALLYHOOP_INI_DEPENDS}
  COMMENT "Writing the default tallyhoop.ini"
  VERBATIM)

add_custom_command(
  OUTPUT ${TALLYHOOP_APP_DIR}/TallyhoopData.xml
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TALLYHOOP_INSTALL_SOURCE}/TallyhoopData.xml
          ${TALLYHOOP_APP_DIR}/TallyhoopData.xml
  DEPENDS ${TALLYHOOP_INSTALL_SOURCE}/TallyhoopData.xml
  VERBATIM)

add_custom_target(tallyhoop_installation ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TALLYHOOP_APP_DIR}/Datastore
          ${TALLYHOOP_APP_DIR}/Save ${TALLYHOOP_APP_DIR}/Temp ${TALLYHOOP_APP_DIR}/Pictures
          ${TALLYHOOP_APP_DIR}/Template ${TALLYHOOP_APP_DIR}/Library
  DEPENDS ${TALLYHOOP_APP_DIR}/tallyhoop.ini ${TALLYHOOP_APP_DIR}/TallyhoopData.xml
  VERBATIM)
