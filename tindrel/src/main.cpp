// Tindrel, the update helper: prepares the new installation archive for the application's
// update service and installs it once the application has quit.
#include "HelperMain.h"

int main(int argc, char** argv) { return tindrel::runHelper(argc, argv); }
