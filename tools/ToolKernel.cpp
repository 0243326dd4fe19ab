// The packer's code refers to the application object and the signature;
// the builder runs no application, so it carries just these.
#include "Kernel.h"

const char AppName[] = "Mirelode - game data, release 0001.";
const char AppID[] = "Drovek";
CVelmarApp theApp;

bool CVelmarApp::InitInstance() { return false; }
int CVelmarApp::Run() { return 0; }
void CVelmarApp::AddToRecentFiles(const char*) {}
