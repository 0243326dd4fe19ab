#include "Kernel.h"
#include "KernelScreen.h"

CVelmarApp theApp;

const char AppName[] = "Mirelode - game data, release 0001.";
const char AppID[] = "Drovek";
const char VerName[] = "Mirelode for Linux, version 1.0";

// First program argument, kept by the entry (null without one).
const char* m_lpCmdLine = nullptr;

const char* CVelmarApp::CommandLine() { return m_lpCmdLine; }

bool CVelmarApp::InitInstance() { return true; }

int CVelmarApp::Run() { return 0; }
