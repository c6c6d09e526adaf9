# Writes the module's type information, run at build time once the layers' moc has run:
# qmltyperegistrar reads the QML_ELEMENT and related declarations from moc's JSON output.
# -D: MOC, REGISTRAR, SOURCE_DIR (src/), BINARY_DIR (its build directory), URI, FOREIGN (Qt's
# metatypes files, comma-separated), OUTPUT (the .qmltypes file).

# AUTOMOC keeps the output of a header it no longer sees: only the layers' present headers count.
file(GLOB candidates "${BINARY_DIR}/corvina_*_autogen/*/moc_*.cpp.json")
set(json_files)
foreach(candidate IN LISTS candidates)
    string(REGEX MATCH "corvina_([a-z]+)_autogen/[^/]+/moc_(.+)\\.cpp\\.json$" match "${candidate}")
    if(EXISTS "${SOURCE_DIR}/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.h")
        list(APPEND json_files "${candidate}")
    endif()
endforeach()
if(NOT json_files)
    message(FATAL_ERROR "no moc output under ${BINARY_DIR}")
endif()
list(SORT json_files)

set(work "${BINARY_DIR}/qmltypes")
file(MAKE_DIRECTORY "${work}")

# QML never calls a private slot, but qmltyperegistrar would list it among the methods: the copies
# it reads leave them out.
cmake_minimum_required(VERSION 3.19) # string(JSON)
set(public_json_files)
foreach(json_file IN LISTS json_files)
    file(READ "${json_file}" json)
    string(JSON class_count LENGTH "${json}" classes)
    math(EXPR last_class "${class_count} - 1")
    foreach(class RANGE ${last_class})
        foreach(kind slots methods)
            string(JSON count ERROR_VARIABLE absent LENGTH "${json}" classes ${class} ${kind})
            if(absent)
                continue()
            endif()
            # From the end, so that removing one leaves the indices of those before it.
            while(count GREATER 0)
                math(EXPR count "${count} - 1")
                string(JSON access GET "${json}" classes ${class} ${kind} ${count} access)
                if(access STREQUAL "private")
                    string(JSON json REMOVE "${json}" classes ${class} ${kind} ${count})
                endif()
            endwhile()
        endforeach()
    endforeach()
    get_filename_component(name "${json_file}" NAME)
    file(WRITE "${work}/${name}" "${json}")
    list(APPEND public_json_files "${work}/${name}")
endforeach()

execute_process(COMMAND "${MOC}" --collect-json -o "${work}/metatypes.json" ${public_json_files}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "moc --collect-json failed: ${result}")
endif()
# The registration code it writes too is left unused: registerTypes() registers the types.
execute_process(COMMAND "${REGISTRAR}"
        "--generate-qmltypes=${OUTPUT}" "--import-name=${URI}" --major-version=1 --minor-version=0
        "--foreign-types=${FOREIGN}" -o "${work}/registrations.cpp" "${work}/metatypes.json"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "qmltyperegistrar failed: ${result}")
endif()
