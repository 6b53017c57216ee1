// Gives a shared precompiled header (the tests', the modules') a target to be built by; no code.
