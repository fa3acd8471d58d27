// Compiles the headers every test program reuses precompiled; nothing of its own.
