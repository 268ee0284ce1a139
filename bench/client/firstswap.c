/* The floor under the client's launch: the least a program of the same make-up does before its
 * first frame reaches the window. It starts SDL's video as the client does, opens a window of the
 * client's size, takes an EGL display, configuration, window surface and OpenGL ES 1 context the
 * same way, clears, draws one textured quad (so the renderer compiles a shader for it) and swaps
 * twice, then quits. bench/client/client_run.py starts it as it starts the client, with the same
 * swap tracer preloaded, and reports its time to the first swap beside the client's launch. */
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        printf("firstswap: the window system cannot be started: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("firstswap", 0, 0, 1537, 865, SDL_WINDOW_SHOWN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        printf("firstswap: no X11 window\n");
        SDL_Quit();
        return 1;
    }
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, info.info.x11.display, NULL);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, NULL, NULL)) {
        printf("firstswap: no EGL display\n");
        SDL_Quit();
        return 1;
    }
    const EGLint attributes[] = { EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_RENDERABLE_TYPE,
        EGL_OPENGL_ES_BIT, EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_NONE };
    EGLConfig config = NULL;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1) {
        printf("firstswap: no EGL configuration\n");
        SDL_Quit();
        return 1;
    }
    EGLSurface surface = eglCreateWindowSurface(display, config, (EGLNativeWindowType)info.info.x11.window, NULL);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint version[] = { EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE };
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT || !eglMakeCurrent(display, surface, surface, context)) {
        printf("firstswap: no EGL context\n");
        SDL_Quit();
        return 1;
    }
    static unsigned char pixels[4 * 4 * 4];
    for (unsigned i = 0; i < sizeof pixels; ++i)
        pixels[i] = (unsigned char)(i * 37);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const GLfloat corners[] = { -1, -1, 1, -1, -1, 1, 1, 1 };
    const GLfloat uv[] = { 0, 0, 1, 0, 0, 1, 1, 1 };
    for (int frame = 0; frame < 2; ++frame) {
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, corners);
        glTexCoordPointer(2, GL_FLOAT, 0, uv);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        eglSwapBuffers(display, surface);
    }
    printf("firstswap: drawn\n");
    fflush(stdout);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, context);
    eglDestroySurface(display, surface);
    eglTerminate(display);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
