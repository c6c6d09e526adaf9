# Installs the build tree into a scratch prefix, then builds the consumer project of install/
# against that install alone and runs it.
file(REMOVE_RECURSE "${SCRATCH}")
set(prefix "${SCRATCH}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file qmldir plugins.qmltypes libCorvinaDevicesPlugin.so)
    if(NOT EXISTS "${prefix}/${QML_INSTALL_DIR}/Veltro/Corvina/Devices/${file}")
        message(FATAL_ERROR "not installed: ${QML_INSTALL_DIR}/Veltro/Corvina/Devices/${file}")
    endif()
endforeach()
if(POSITION_PLUGIN AND NOT EXISTS "${prefix}/${PLUGINS_INSTALL_DIR}/position/libqtposition_corvina.so")
    message(FATAL_ERROR "not installed: ${PLUGINS_INSTALL_DIR}/position/libqtposition_corvina.so")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${SCRATCH}/consumer"
        "-DCMAKE_PREFIX_PATH=${prefix}" -DCMAKE_BUILD_TYPE=Debug
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the consumer against ${prefix} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${SCRATCH}/consumer" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the consumer failed")
endif()
# A sanitized plugin loads only into a process whose sanitizer runtime came first.
set(preload)
if(SANITIZER_RUNTIME)
    set(preload "LD_PRELOAD=${SANITIZER_RUNTIME}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=QML2_IMPORT_PATH --unset=QML_IMPORT_PATH
    --unset=QT_PLUGIN_PATH ${preload} "${SCRATCH}/consumer/consumer"
    RESULT_VARIABLE result)
file(REMOVE_RECURSE "${SCRATCH}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "importing the installed module failed")
endif()
