// stb_image and stb_image_write, compiled into the engine rather than taken from libstb.so:
// one shared library fewer for every run to map and relocate at start. The headers are the
// packaged ones (libstb-dev); only their implementation is instantiated here, once.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
