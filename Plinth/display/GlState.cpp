/*
 * Reads the state back from GL and keeps no copy here, so changes made elsewhere by direct GL
 * calls are seen too.
 */
#include "Plinth/display/GlState.h"

#include <GLES/gl.h>

void SwitchCapability(unsigned capability, bool on)
{
    if ((glIsEnabled(capability) == GL_TRUE) == on)
        return;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void SwitchClientArray(unsigned array, bool on)
{
    if ((glIsEnabled(array) == GL_TRUE) == on)
        return;
    if (on)
        glEnableClientState(array);
    else
        glDisableClientState(array);
}
