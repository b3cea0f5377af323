// One executable for the 3D view and the DXF export: camera, model, frame, drawing, writer, windows.
#include "PrivateHomeTestMain.h"

int main(int argc, char **argv)
{
    return RunTestsWithPrivateHome(argc, argv);
}
