# Installs the build tree into a scratch DESTDIR and imports the module from there only.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH} ${CMAKE_COMMAND} --install "${BUILD_DIR}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file qmldir plugins.qmltypes libCorvinaDevicesPlugin.so)
    if(NOT EXISTS "${SCRATCH}${QML_INSTALL_DIR}/Veltro/Corvina/Devices/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QML2_IMPORT_PATH
    "${CHECKER}" "${SCRATCH}${QML_INSTALL_DIR}" "${QML_FILE}"
    RESULT_VARIABLE result)
file(REMOVE_RECURSE "${SCRATCH}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "importing the installed module failed")
endif()
