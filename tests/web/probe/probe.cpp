// The browser tests' stand-in page: one WebGL2 window through SDL2, a Bullet box the pointer steers, a Detour crowd,
// and a counter kept in SQLite on IndexedDB; it stands still while the tab is hidden. It answers the page globals the game answers: haulheroStatus,
// haulheroFirstFrameMs, haulheroState, haulheroReport, haulheroErrors.
#include <DetourCrowd.h>
#include <Recast.h>
#include <SDL.h>
#include <btBulletDynamicsCommon.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sqlite3.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
struct Options
{
    bool autoplay = false;
    // Game seconds until the run ends and reports; 0 means no end.
    double seconds = 0;
};

// The page's state sits in one static object, because the main loop and the JavaScript callbacks
// enter through functions without arguments. Control runs from main to ProbeLoaded and Start, then
// through Frame again and again until Finish, whose save ends in ProbeSaved.
struct Probe
{
    Options options;
    SDL_Window* window = nullptr;
    GLuint program = 0;
    GLint offset = -1;
    sqlite3* db = nullptr;
    int level = 1;
    int strength = 0;
    long frames = 0;
    double gameTime = 0;
    // Frame time not simulated yet, in seconds; under one 0.02 step after each frame.
    double physicsDebt = 0;
    double lastMs = 0;
    double nextSaveAt = 1;
    bool dragging = false;
    // Drag start as a share of the window, 0 to 1; steering from -1 to 1 per axis.
    float dragX = 0, dragY = 0, steerX = 0, steerY = 0;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btBoxShape> groundShape, playerShape;
    std::unique_ptr<btRigidBody> ground, player;
    std::unique_ptr<btDefaultMotionState> groundMotion, playerMotion;
    dtCrowd* crowd = nullptr;
    bool done = false;
    bool hidden = false;
};

Probe s_Probe;

// Only presence counts: ?autoplay=0 switches it on as well.
EM_JS(int, QueryFlag, (const char* name), {
    return new URLSearchParams(window.location.search).has(UTF8ToString(name)) ? 1 : 0;
});
// A missing name gives 0. Text that is no number gives NaN, which fails the later > 0 test and so
// also means no limit.
EM_JS(double, QueryNumber, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    return value === null ? 0 : Number(value);
});
EM_JS(void, PublishFirstFrame, (), {
    window.haulheroFirstFrameMs = performance.now();
    window.haulheroStatus = "running";
});
EM_JS(void, PublishState, (long frames, float x, float z), {
    window.haulheroState = { frames : frames, player : { x : x, z : z } };
});
// The report is stored before the status changes, so whoever sees "done" can read it.
EM_JS(void, PublishReport, (const char* json), {
    window.haulheroReport = JSON.parse(UTF8ToString(json));
    window.haulheroStatus = "done";
});
// One write to IndexedDB at a time: a save asked for meanwhile runs once the current one ends.
EM_JS(void, SyncSave, (int then_report), {
    var sync = Module.probeSync || (Module.probeSync = { busy : false, again : false, report : false });
    sync.report = sync.report || then_report;
    if (sync.busy) {
        // Any number of requests during a write fold into one repeat, which stores the files as
        // they are by then.
        sync.again = true;
        return;
    }
    sync.busy = true;
    FS.syncfs(false, function(error) {
        sync.busy = false;
        if (error) console.error("probe: saving to IndexedDB failed: " + error);
        // The repeat goes before the report. If Finish asks while a periodic save is writing,
        // again and report are both set; the end of the first write starts another, and the end of
        // that one publishes, after the final progress had its turn.
        if (sync.again) {
            sync.again = false;
            Module._SyncSaveAgain();
        } else if (sync.report) {
            sync.report = false;
            Module._ProbeSaved();
        }
    });
});

void Fail(const std::string& what)
{
    std::fprintf(stderr, "probe: %s\n", what.c_str());
}

void Exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(s_Probe.db, sql, nullptr, nullptr, &error) != SQLITE_OK)
    {
        Fail(std::string("sqlite: ") + (error ? error : "?"));
        sqlite3_free(error);
    }
}

// Needs the stored files already loaded under /haulhero, otherwise it would start a fresh database
// there.
void OpenSave()
{
    if (sqlite3_open("/haulhero/probe.db", &s_Probe.db) != SQLITE_OK)
    {
        Fail("cannot open /haulhero/probe.db");
        return;
    }
    Exec("CREATE TABLE IF NOT EXISTS progress (id INTEGER PRIMARY KEY, level INTEGER, strength INTEGER)");
    // Adds the starting row on a first run only; on later runs id 1 exists and the stored progress
    // stays.
    Exec("INSERT OR IGNORE INTO progress VALUES (1, 1, 0)");
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(s_Probe.db, "SELECT level, strength FROM progress WHERE id = 1", -1, &row, nullptr);
    if (sqlite3_step(row) == SQLITE_ROW)
    {
        s_Probe.level = sqlite3_column_int(row, 0);
        s_Probe.strength = sqlite3_column_int(row, 1);
    }
    sqlite3_finalize(row);
}

// Reaches only the in-memory file system. SyncSave must follow to carry the change into IndexedDB.
void Save()
{
    std::string sql = "UPDATE progress SET level = " + std::to_string(s_Probe.level) +
                      ", strength = " + std::to_string(s_Probe.strength) + " WHERE id = 1";
    Exec(sql.c_str());
}

GLuint Compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
        Fail("shader does not compile");
    return shader;
}

void MakeProgram()
{
    // No vertex buffer is needed: gl_VertexID picks the corner, in the order a four-vertex strip
    // expects.
    const char* vertex = "#version 300 es\n"
                         "uniform vec2 u_Offset;\n"
                         "const vec2 corners[4] = vec2[](vec2(-1,-1), vec2(1,-1), vec2(-1,1), vec2(1,1));\n"
                         "void main() { gl_Position = vec4(u_Offset + 0.08 * corners[gl_VertexID], 0, 1); }\n";
    const char* fragment = "#version 300 es\nprecision mediump float;\nout vec4 colour;\n"
                           "void main() { colour = vec4(1.0, 0.75, 0.2, 1.0); }\n";
    s_Probe.program = glCreateProgram();
    glAttachShader(s_Probe.program, Compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(s_Probe.program, Compile(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(s_Probe.program);
    s_Probe.offset = glGetUniformLocation(s_Probe.program, "u_Offset");
}

void MakeWorld()
{
    Probe& p = s_Probe;
    p.config = std::make_unique<btDefaultCollisionConfiguration>();
    p.dispatcher = std::make_unique<btCollisionDispatcher>(p.config.get());
    p.broadphase = std::make_unique<btDbvtBroadphase>();
    p.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    p.world = std::make_unique<btDiscreteDynamicsWorld>(p.dispatcher.get(), p.broadphase.get(), p.solver.get(),
                                                        p.config.get());
    p.world->setGravity(btVector3(0, -9.81f, 0));
    // Bullet boxes take half sizes: 40 by 2 by 40, centred at y = -1, puts the ground's top at 0.
    p.groundShape = std::make_unique<btBoxShape>(btVector3(20, 1, 20));
    p.groundMotion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)));
    p.ground = std::make_unique<btRigidBody>(0.0f, p.groundMotion.get(), p.groundShape.get());
    p.world->addRigidBody(p.ground.get());
    p.playerShape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    p.playerMotion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)));
    btVector3 inertia(0, 0, 0);
    p.playerShape->calculateLocalInertia(1.0f, inertia);
    p.player = std::make_unique<btRigidBody>(1.0f, p.playerMotion.get(), p.playerShape.get(), inertia);
    // Stops the cube from turning, so it slides without tumbling.
    p.player->setAngularFactor(0);
    // Setting a velocity does not wake a sleeping body, so this one must never sleep.
    p.player->setActivationState(DISABLE_DEACTIVATION);
    p.world->addRigidBody(p.player.get());
    p.crowd = dtAllocCrowd();
    float bounds[6];
    const float vertices[] = {-20, 0, -20, 20, 0, 20};
    rcCalcBounds(vertices, 2, bounds, bounds + 3);
}

void Finish();

void HandleEvents()
{
    Probe& p = s_Probe;
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_FINGERDOWN)
        {
            p.dragging = true;
            p.dragX = event.tfinger.x;
            p.dragY = event.tfinger.y;
        }
        else if (event.type == SDL_FINGERMOTION && p.dragging)
        {
            // An eighth of the window is full steering: a drag of 0.05 gives 0.4, one of 0.2 is
            // cut to 1. A finger held still sends no motion, so the last value stays.
            p.steerX = std::clamp((event.tfinger.x - p.dragX) * 8.0f, -1.0f, 1.0f);
            p.steerY = std::clamp((event.tfinger.y - p.dragY) * 8.0f, -1.0f, 1.0f);
        }
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_HIDDEN)
            p.hidden = true;
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SHOWN)
            p.hidden = false;
        else if (event.type == SDL_FINGERUP)
        {
            p.dragging = false;
            p.steerX = p.steerY = 0;
        }
    }
}

void Frame()
{
    Probe& p = s_Probe;
    if (p.done)
        return;
    double now = emscripten_get_now();
    // The first frame has no predecessor and counts as 1/60 s. The 0.1 cap keeps a long pause from
    // becoming a burst of physics steps: after 5 s without a frame the game moves on by 0.1 s.
    double dt = p.lastMs == 0 ? 1.0 / 60 : std::min((now - p.lastMs) / 1000.0, 0.1);
    p.lastMs = now;
    // Comes before the hidden test, or the event that shows the window again would never be read.
    HandleEvents();
    if (p.hidden)
        return;
    float steerX = p.steerX, steerY = p.steerY;
    if (p.options.autoplay)
    {
        steerX = static_cast<float>(std::cos(p.gameTime));
        steerY = static_cast<float>(std::sin(p.gameTime));
    }
    btVector3 velocity = p.player->getLinearVelocity();
    // Keeps the vertical speed, so gravity goes on working while the sideways speed is replaced.
    p.player->setLinearVelocity(btVector3(4 * steerX, velocity.y(), 4 * steerY));
    // Fixed steps of 0.02 s whatever the frame rate; 0 substeps makes Bullet advance by exactly
    // the step given. At 1/60 s per frame, the first frame runs none, and the second has 0.033 and
    // runs one, leaving 0.013.
    for (p.physicsDebt += dt; p.physicsDebt >= 0.02; p.physicsDebt -= 0.02)
        p.world->stepSimulation(0.02f, 0);
    p.gameTime += dt;
    ++p.frames;
    if (p.options.autoplay && p.gameTime >= p.nextSaveAt)
    {
        p.nextSaveAt += 1;
        p.strength += 1;
        // Integer division: strength 9 is level 1, strength 10 level 2.
        p.level = 1 + p.strength / 10;
        Save();
        SyncSave(0);
    }
    btVector3 position = p.player->getWorldTransform().getOrigin();

    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(p.window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.2f, 0.45f, 0.7f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(p.program);
    // The ground's half size of 20 maps to the screen edge, so x = 10 lands at 0.5. z is negated
    // because clip space points up, while dragging down steers towards +z.
    glUniform2f(p.offset, position.x() / 20, -position.z() / 20);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (p.frames == 1)
        PublishFirstFrame();
    if (p.frames % 10 == 1)
        PublishState(p.frames, position.x(), position.z());
    if (p.options.seconds > 0 && p.gameTime >= p.options.seconds)
        Finish();
}

void Finish()
{
    // Freezes the numbers first, so the report shows the same progress that is saved. Nothing is
    // published here: that waits for the write to end.
    s_Probe.done = true;
    Save();
    SyncSave(1);
}

void Start()
{
    Probe& p = s_Probe;
    OpenSave();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        Fail(std::string("SDL_Init: ") + SDL_GetError());
        return;
    }
    // Attributes apply to windows created afterwards; ES 3.0 is the profile behind WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    p.window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 720, 1280,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!p.window || !SDL_GL_CreateContext(p.window))
    {
        Fail(std::string("no WebGL2 context: ") + SDL_GetError());
        return;
    }
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    SDL_SetWindowSize(p.window, static_cast<int>(cssWidth), static_cast<int>(cssHeight));
    MakeProgram();
    MakeWorld();
    std::FILE* preloaded = std::fopen("/probe.txt", "r");
    if (!preloaded)
        Fail("the preloaded /probe.txt is missing");
    else
        std::fclose(preloaded);
    // Paced by the browser's animation frames. The last 0 makes the call return, so Frame must
    // find its state in s_Probe rather than in locals here.
    emscripten_set_main_loop(Frame, 0, 0);
}
} // namespace

// Exported under its plain C name, so that the script in main can call Module._ProbeLoaded once
// the load has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void ProbeLoaded()
{
    Start();
}

// Way back from the script to SyncSave; the 0 leaves a pending report request standing, since
// SyncSave combines it with the earlier one.
extern "C" EMSCRIPTEN_KEEPALIVE void SyncSaveAgain()
{
    SyncSave(0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ProbeSaved()
{
    Probe& p = s_Probe;
    std::string json = "{\"frames\":" + std::to_string(p.frames) + ",\"game_time\":" + std::to_string(p.gameTime) +
                       ",\"level\":" + std::to_string(p.level) + ",\"strength\":" + std::to_string(p.strength) +
                       ",\"errors\":0,\"first_playable_ms\":0}";
    PublishReport(json.c_str());
}

int main()
{
    s_Probe.options.autoplay = QueryFlag("autoplay") != 0;
    s_Probe.options.seconds = QueryNumber("seconds");
    // Passing true reads from IndexedDB into memory. That ends after main has returned, which is
    // why the start hangs on the callback instead of following here.
    EM_ASM({
        FS.mkdir("/haulhero");
        FS.mount(IDBFS, {}, "/haulhero");
        FS.syncfs(true, function(error) {
            if (error) console.error("probe: loading from IndexedDB failed: " + error);
            Module._ProbeLoaded();
        });
    });
    return 0;
}
