// Stands for the app library in the "data" folder beside the program, so
// that the engine finds the file the host names; the stand-in engine runs nothing of it.
extern "C" __declspec(dllexport) void LudoAppEntry_main(const void*) {}
