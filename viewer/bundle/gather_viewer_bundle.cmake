# Gathers the viewer, the libraries it needs and Qt's xcb and offscreen platform plugins
# into one flat folder. Left out is what every desktop supplies: the C library family,
# GL/EGL/DRM/GBM, the X11 core libraries, fontconfig, freetype, D-Bus and systemd.
# Run with -DVIEWER=... -DPLUGINS=a;b -DOUTPUT_DIR=...
set(desktop_supplied
    "^ld-linux" "^libc\\.so" "^libm\\.so" "^libdl\\.so" "^libpthread\\.so" "^librt\\.so"
    "^libresolv\\.so" "^libutil\\.so"
    "^libGL" "^libEGL" "^libOpenGL" "^libdrm\\.so" "^libgbm\\.so"
    "^libX11\\.so" "^libX11-xcb\\.so" "^libxcb\\.so\\.1$"
    "^libfontconfig\\.so" "^libfreetype\\.so" "^libdbus-1\\.so" "^libsystemd\\.so")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${VIEWER}"
    MODULES ${PLUGINS}
    RESOLVED_DEPENDENCIES_VAR libraries
    UNRESOLVED_DEPENDENCIES_VAR missing
    PRE_EXCLUDE_REGEXES ${desktop_supplied})
if(missing)
    message(FATAL_ERROR "The viewer needs libraries that were not found: ${missing}")
endif()
foreach(file IN LISTS libraries PLUGINS ITEMS "${VIEWER}")
    get_filename_component(name "${file}" NAME)
    file(COPY_FILE "${file}" "${OUTPUT_DIR}/${name}")
endforeach()
