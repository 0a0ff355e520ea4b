/*
 * Checks a picture's file name and album name for null and forwards both to a static method of the
 * host class.
 */
#include "app/Gallery.h"

#include "app/GameConstants.h"

#include "engine/Log.h"
#include "sdk/AppBridge.h"

void Gallery::saveToAlbum(const char* fileName, const char* albumName)
{
    if (!fileName || !albumName) {
        engine::log("saveToAlbum: no file or album name");
        return;
    }
    // The signature stands for two Java strings in and no result; it must match the host method
    // exactly.
    sdk::AppBridge::callStaticVoid(HOST_BRIDGE_CLASS, "saveToAlbum", "(Ljava/lang/String;Ljava/lang/String;)V",
                                   {fileName, albumName});
}
