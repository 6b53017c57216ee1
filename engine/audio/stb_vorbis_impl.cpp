// stb_vorbis, compiled into the engine rather than taken from libstb.so (see
// engine/render/stb_image_impl.cpp): the packaged header holds the implementation as well.
#include <stb_vorbis.h>
