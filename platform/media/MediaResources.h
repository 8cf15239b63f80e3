// MediaResources.h: the resource providers of the media room (audio clips from WAV files).
#pragma once

namespace platform {

class Resources;

class MediaResources {
public:
    // Audio clips: "<path>.wav" in the content folder, so a file dropped there replaces a clip
    // that code registers under the same path. Register this before the content pack's own
    // providers. A damaged file is logged as an error and the next provider answers.
    static void registerProviders(Resources& resources);
};

} // namespace platform
