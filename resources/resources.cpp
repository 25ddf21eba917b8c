// Holds the compiled-in string tables and images; the resource files themselves are added by CMake.
