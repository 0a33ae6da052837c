/*
 * Assembles the playable game in the engine's active scene: shared channels and variables first,
 * then the level flow, interface, race rules, camera and effects wired to them, and last the list
 * of levels. A level request goes to the progress store, the chosen index travels on dataLoaded to
 * the loader, and onLevelLoaded then resets the tiles, the race and the place label before the hub
 * starts play. The build steps depend on each other's results, so their order in the constructor
 * matters. On the way out the scene objects go before the assets they point to.
 */
#include "game/GameScene.h"

#include "engine/app/StartupTimeline.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/FontAtlas.h"
#include "game/AssetsFolder.h"
#include "game/ColourBlindTiles.h"
#include "game/EndPlaces.h"
#include "game/GameEffects.h"
#include "game/GameEnvironment.h"
#include "game/GameInterface.h"
#include "game/TrajectoryDrawings.h"
#include "game/WinConfetti.h"
#include "game/assembly/RaceSetup.h"
#include "game/assembly/RacerAssets.h"
#include "game/assembly/RacerEffects.h"
#include "game/level/LevelBuilder.h"
#include "game/tuning/TuningFile.h"
#include "subsystems/flow/BaseGameManager.h"
#include "subsystems/flow/EndPanelBehaviour.h"
#include "subsystems/flow/LevelLoaderAsync.h"
#include "subsystems/flow/LevelManagerDebugger.h"
#include "subsystems/flow/LevelSaveManager.h"
#include "subsystems/flow/ZuvoAdapter.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TilesHandler.h"
#include "subsystems/race/rules/GamePlayManager.h"
#include "subsystems/race/rules/PositioningUi.h"

using namespace Korvane;
using namespace Korvane::LevelManager;

// The tuning is copied when one is given and takes its defaults otherwise. MakeAssets already
// reads it, so it has to be set in the initialiser list. After that BuildFlow sets the loader that
// BuildInterface passes on, and BuildRace reads the channels and the label that BuildInterface
// made.
GameScene::GameScene(engine::Engine& engine, const GameSceneOptions& options)
    : engine_(engine),
      tuning_(options.tuning ? *options.tuning : GameTuning()),
      assets_(std::make_unique<GameAssets>()) {
    // The program names its fonts at start-up; a scene made on its own (a test, a benchmark) takes the shipped ones.
    if (engine::FontAtlas::fontFiles().regular.empty()) UseShippedFonts(AssetsFolder());
    MakeAssets();
    BuildFlow(engine);
    // A negative start level forces nothing. Start level 0 forces the first level, whose label
    // number is then set to 1 at the end of the constructor.
    flow->forceLevel = options.startLevel >= 0;
    flow->forceLevelIndex = options.startLevel;
    BuildInterface(engine, options.levelChangeFade);
    BuildRace(engine);
    // The switch belongs to the interface's asset set, so it exists only once BuildInterface has
    // run. The camera and the injury border share this one variable.
    Korvane::BoolVariable* reducedMotion = interface_->ReducedMotion;
    camera = BuildGameCamera(engine.activeScene(),
                             {assets_->onLevelLoaded, assets_->OnLevelWin, assets_->OnLevelFail, reducedMotion},
                             tuning_.camera);
    // The border is attached to the camera built just above, so these two calls cannot change
    // places.
    AddInjuryBorder(*camera.camera,
                    {assets_->onLevelLoaded, assets_->OnLevelWin, assets_->injuryOpacity, reducedMotion},
                    tuning_.effects.injuryBorder);
    AddWinConfetti(engine.activeScene(), {assets_->onLevelLoaded, assets_->OnLevelWin});
    BuildGameEnvironment(engine.activeScene(), {assets_->onLevelLoaded}, tuning_.environment);
    // The timeline is optional. "scene" is marked once the objects stand but before any level is
    // read, so the time from here to "levels" is mostly the level list and the stored progress.
    if (options.startup) options.startup->Mark("scene");
    LoadLevels(options.levels);
    WireLevelLoaded();
    AddColourBlindTiles(engine.activeScene(),
                        {assets_->onLevelLoaded, assets_->levelData, interface_->ColourBlindTiles});
    drawings = AddTrajectoryDrawings(engine.activeScene(), {assets_->onLevelLoaded, assets_->currentLevelObject,
                                                            assets_->isGamePlayStarted, interface_->root->transform()});
    // The game starts: load the stored progress before the first level request (the flow root's Start).
    store->LoadPlayerPref();
    // A chosen start level is numbered as itself on the level label.
    if (options.startLevel >= 0) assets_->levelsPlayed->SetValue(options.startLevel + 1);
    if (options.startup) options.startup->Mark("levels");
}

// The body of a destructor runs before the members are released, so the components go while
// assets_ and interface_ still hold the channels they point to. Leaving this to the engine would
// let components outlive their assets. It clears every scene of the engine, not just the active
// one.
GameScene::~GameScene() {
    // By index: taking an object down may unload a scene of its own (a simulation scene goes with its owner).
    for (size_t i = 0; i < engine_.scenes().size(); ++i) {
        // A list of its own, so that roots leaving the scene during the loop do not disturb the
        // iteration.
        const std::vector<engine::GameObject*> roots = engine_.scenes()[i]->roots();
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) engine::DestroyImmediate(*it);
    }
}

// Null when no level stands, so callers must check it, as the listener in WireLevelLoaded does.
// The variable is the one handed to the loader in BuildFlow.
engine::GameObject* GameScene::currentLevel() const { return assets_->currentLevelObject->Value().Get(); }

// The asset set owns what is created here and the fields are only pointers to it. This runs before
// the other build steps because they copy these pointers into components and records; one copied
// earlier would not point to its asset.
void GameScene::MakeAssets() {
    GameAssets& a = *assets_;
    AssetSet& set = a.set;
    a.requestLevel = set.Create<IntChannel>("requestLevel");
    a.dataLoaded = set.Create<IntChannel>("dataLoaded");
    a.unlockedNewLevel = set.Create<VoidChannel>("unlockedNewLevel");
    a.onLevelLoaded = set.Create<VoidChannel>("onLevelLoaded");
    a.OnGameplayStart = set.Create<VoidChannel>("OnGameplayStart");
    a.OnLevelWin = set.Create<VoidChannel>("OnLevelWin");
    a.OnLevelFail = set.Create<VoidChannel>("OnLevelFail");
    a.OnLevelRetry = set.Create<VoidChannel>("OnLevelRetry");
    a.RequestNextLevel = set.Create<VoidChannel>("RequestNextLevel");
    a.RequestReloadLevel = set.Create<VoidChannel>("RequestReloadLevel");
    a.OnActivateWinScreen = set.Create<VoidChannel>("OnActivateWinScreen");
    a.OnActivateLoseScreen = set.Create<VoidChannel>("OnActivateLoseScreen");
    // Not the same channels as OnLevelWin and OnLevelFail above. The race gets levelWin and
    // levelLose for its verdict, BuildFlow routes them to the hub, and the hub holds the other
    // pair, to which saving, panels and reports listen. The asset names "onLevelWin" and
    // "OnLevelWin" differ only in the case of one letter.
    a.levelWin = set.Create<VoidChannel>("onLevelWin");
    a.levelLose = set.Create<VoidChannel>("onLevelLose");
    a.currentLevel = set.Create<IntVariable>("currentLevel");
    a.levelsPlayed = set.Create<IntVariable>("levelsPlayed");
    a.currentLevelObject = set.Create<ObjectVariable>("currentLevelObject");
    a.isGamePlayStarted = set.Create<BoolVariable>("isGamePlayStarted");
    a.playerPosition = set.Create<IntVariable>("playerPosition");
    a.racersLevel = set.Create<BoolVariable>("racersLevel", true);
    // Stays empty until LoadLevels fills it, though the flow already holds the pointer from
    // BuildFlow.
    a.levelSet = set.Create<TemplateList>("levelSet");
    a.skippableLevels = set.Create<IntList>("skippableLevelsIndex");
    a.levelData = set.Create<LevelData>("LevelData");
    a.numberOfReachEndPlayers = set.Create<IntVariable>("numberOfReachEndPlayers");
    a.playerHitTarget = set.Create<ObjectChannel>("playerHitTarget");
    // The tuning gives only the starting value. From here on the racers are handed this shared
    // variable, not the tuning's number.
    a.enemyTimeInTrap = set.Create<FloatVariable>("enemyTimeInTrap", tuning_.rules.enemyTimeInTrap);
    a.showEnemyTrapUi = set.Create<VoidChannel>("showEnemyTrapUi");
    a.hideEnemyTrapUi = set.Create<VoidChannel>("hideEnemyTrapUi");
    a.injuryOpacity = set.Create<FloatVariable>("injuryOpacity", tuning_.effects.injuryOpacity);
}

// Creates the store, the loader, the flow and the hub, then joins them by channels instead of
// direct calls. A "next" press, for example, raises RequestNextLevel, which calls the flow's
// NextLevelRaise; a request on requestLevel reaches the store, and dataLoaded takes the index on
// to the loader.
void GameScene::BuildFlow(engine::Engine& engine) {
    GameAssets& a = *assets_;
    engine::Scene& scene = engine.activeScene();

    // The level-flow root with the progress store and the loader below it.
    engine::GameObject* root = scene.CreateGameObject("LevelFlow");
    engine::GameObject* storeObject = scene.CreateGameObject("LevelSaveManager", root->transform());
    store = storeObject->AddComponent<LevelSaveManager>();
    store->dataLoaded = a.dataLoaded;
    store->currentLevel = a.currentLevel;
    store->levelsPlayed = a.levelsPlayed;
    engine::GameObject* loaderObject = scene.CreateGameObject("LevelLoader", root->transform());
    loader = loaderObject->AddComponent<LevelLoaderAsync>();
    loader->onLevelLoaded = a.onLevelLoaded;
    loader->currentLevelObject = a.currentLevelObject;
    // Its Start makes the first level request, so its fields, the level list and the stored
    // progress must all be in place before that runs.
    flow = root->AddComponent<LevelManagerDebugger>();
    flow->levelSet = a.levelSet;
    flow->currentLevel = a.currentLevel;
    flow->requestLevel = a.requestLevel;
    flow->unlockedNewLevel = a.unlockedNewLevel;
    flow->skippableLevelsIndex = a.skippableLevels;

    // The game-state hub with the end panels and the progression reports.
    engine::GameObject* hub = scene.CreateGameObject("GameManager");
    gameManager = hub->AddComponent<GameManager>();
    gameManager->OnGameplayStart = a.OnGameplayStart;
    gameManager->OnLevelWin = a.OnLevelWin;
    gameManager->OnLevelFail = a.OnLevelFail;
    gameManager->OnLevelRetry = a.OnLevelRetry;
    gameManager->RequestNextLevel = a.RequestNextLevel;
    gameManager->RequestReloadLevel = a.RequestReloadLevel;
    gameManager->onGamePlayStarted = a.isGamePlayStarted;
    auto* panels = hub->AddComponent<Managers::EndPanelBehaviour>();
    panels->delayToShowWinPanel = FloatValueRef(tuning_.rules.winPanelDelay);
    panels->delayToShowLosePanel = FloatValueRef(tuning_.rules.losePanelDelay);
    panels->OnActivateWinScreen = a.OnActivateWinScreen;
    panels->OnActivateLoseScreen = a.OnActivateLoseScreen;
    auto* reports = hub->AddComponent<ZuvoAdapter>();
    reports->CurrentLevel = a.currentLevel;

    // Channel wiring, in the order the moments expect.
    a.requestLevel->AddListener(store, &LevelSaveManager::UpdatePlayerPref);
    // The interface is given this channel and the loader too, so that the load can wait until the
    // fade has covered the screen.
    a.dataLoaded->AddListener(loader, &LevelLoaderAsync::StartLoadingLevel);
    a.unlockedNewLevel->AddListener(store, &LevelSaveManager::UpdatePlayerTotalLevel);
    a.OnGameplayStart->AddListener(reports, &ZuvoAdapter::Zuvo_LevelStart);
    a.levelWin->AddListener(gameManager, &GameManager::LevelWin);
    a.levelLose->AddListener(gameManager, &GameManager::LevelFail);
    a.OnLevelWin->AddListener(store, &LevelSaveManager::SaveWin);  // a win is kept even if the game ends here
    // Added after SaveWin, so the win is stored before the panel is set going.
    a.OnLevelWin->AddListener(panels, &Managers::EndPanelBehaviour::ShowWinPanel);
    a.OnLevelWin->AddListener(reports, &ZuvoAdapter::Zuvo_LevelComplete);
    a.OnLevelFail->AddListener(panels, &Managers::EndPanelBehaviour::ShowLosePanel);
    a.OnLevelFail->AddListener(reports, &ZuvoAdapter::Zuvo_LevelFail);
    a.RequestNextLevel->AddListener(flow, &LevelManagerDebugger::NextLevelRaise);
    // A retry clears the started flag and announces it, then asks for the same level again.
    a.RequestReloadLevel->AddListener(gameManager, &GameManager::LevelRetry);
    a.RequestReloadLevel->AddListener(flow, &LevelManagerDebugger::ReloadLevelRaise);
}

void GameScene::BuildInterface(engine::Engine& engine, LevelChangeFade fade) {
    GameAssets& a = *assets_;
    GameInterfaceAssets wiring;
    wiring.onLevelLoaded = a.onLevelLoaded;
    wiring.OnGameplayStart = a.OnGameplayStart;
    wiring.OnLevelWin = a.OnLevelWin;
    wiring.OnLevelFail = a.OnLevelFail;
    wiring.OnActivateWinScreen = a.OnActivateWinScreen;
    wiring.OnActivateLoseScreen = a.OnActivateLoseScreen;
    wiring.RequestNextLevel = a.RequestNextLevel;
    wiring.RequestReloadLevel = a.RequestReloadLevel;
    wiring.levelsPlayed = a.levelsPlayed;
    // Setting both the channel and the loader is what makes the fade cover level changes. The
    // loader comes from BuildFlow, which therefore has to run first.
    wiring.dataLoaded = a.dataLoaded;
    wiring.loader = loader;
    wiring.fade = fade;
    interface_ = BuildGameInterface(engine.activeScene(), wiring);
    // The end panels list the places as they show.
    a.OnActivateWinScreen->AddListener([this] {
        // The race does not exist yet when this listener is added, so it is looked up each time
        // the panel shows. The check keeps a raise before BuildRace from following a null pointer.
        if (race && race->gamePlay) WriteEndPlaces(*race->gamePlay, interface_->winPlaces);
    });
    a.OnActivateLoseScreen->AddListener([this] {
        if (race && race->gamePlay) WriteEndPlaces(*race->gamePlay, interface_->losePlaces);
    });
}

// Fills one record of racer assets that serves twice: AddRaceRules takes it here, and LoadLevels
// copies it for each level built. It is kept as a member because those copies are made long after
// this method returns.
void GameScene::BuildRace(engine::Engine& engine) {
    GameAssets& a = *assets_;
    racerAssets_ = std::make_unique<RacerAssets>();
    RacerAssets& r = *racerAssets_;
    r.levelData = a.levelData;
    r.isGamePlayStarted = a.isGamePlayStarted;
    r.numberOfReachEndPlayers = a.numberOfReachEndPlayers;
    r.playerPosition = a.playerPosition;
    r.racersLevel = a.racersLevel;
    r.playerHitTarget = a.playerHitTarget;
    r.onLevelLoaded = a.onLevelLoaded;
    r.levelWin = a.levelWin;
    r.levelLose = a.levelLose;
    r.OnLevelWin = a.OnLevelWin;
    r.OnLevelFail = a.OnLevelFail;
    r.hideTutorial = interface_->hideTutorial;
    r.aimReady = interface_->aimReady;
    r.pressRefused = interface_->pressRefused;
    r.enemyTimeInTrap = a.enemyTimeInTrap;
    r.showEnemyTrapUi = a.showEnemyTrapUi;
    r.hideEnemyTrapUi = a.hideEnemyTrapUi;
    // These are copies, so a later change to tuning_ does not reach the racers, while a change to
    // this record shows from the next level built.
    r.aiming = tuning_.aiming;
    r.ragdoll = tuning_.ragdoll;
    r.rules = tuning_.rules;
    // Made once and held through a shared pointer to const, so every copy of the record uses the
    // same templates instead of building its own.
    r.effects = std::make_shared<const RacerEffectTemplates>(MakeRacerEffects(tuning_.effects.racer));
    race = AddRaceRules(engine.activeScene(), r);

    // The player's place, written into the interface's place label.
    placeLabel = interface_->placeLabel->gameObject()->AddComponent<PositioningUi>();
    placeLabel->playerPosition = a.playerPosition;
    placeLabel->racersLevel = a.racersLevel;
    placeLabel->positionText = interface_->placeLabel;
    // The label depends on both the place and the racersLevel flag, so a change to either one
    // rewrites it.
    a.playerPosition->AddListener(placeLabel, &PositioningUi::OnPositionChanged);
    a.racersLevel->AddListener(placeLabel, &PositioningUi::OnPositionChanged);
}

// Takes the given level files, or reads the "levels" folder when the pointer is null. It must
// follow BuildRace, because the template maker uses the race's break effect and the racers'
// record.
void GameScene::LoadLevels(const std::vector<LevelFile>* levels) {
    GameAssets& a = *assets_;
    const auto folder = AssetsFolder() / "levels";
    const LevelTemplateMaker makeTemplate = [this](const LevelFile& file) {
        // The racers' record is read as each level is built, so that it may be tuned while the game runs.
        const RacerAssets* live = racerAssets_.get();
        // Copied out of the file, because the inner function below runs when a level is built, by
        // which time the file record may be gone.
        const LevelOpponents skill = file.opponentSkill;
        // Each build starts from a fresh copy of the shared record and changes only the copy. If
        // one level asks for a smartPercentage of 30 and the next for 80, each gets its own figure
        // and neither leaks into the other.
        return MakeRaceLevel(MakeLevelPrefab(file, assets_->levelData, &race->breakEffect), [live, skill] {
            RacerAssets racers = *live;
            racers.opponentDelayAfterStop = skill.delayAfterStop;
            racers.opponentSmartPercentage = skill.smartPercentage;
            return racers;
        });
    };
    catalog_ = levels ? MakeLevelCatalog(*levels, makeTemplate) : LoadLevelCatalog(folder, a.levelData, makeTemplate);
    for (const std::string& error : catalog_.errors) engine::Log::Error("{}", error);
    // A level that failed to load keeps its place as an empty entry: progress keeps naming the shipped list.
    for (int place = 0; place < catalog_.listedCount(); ++place) a.levelSet->Add(catalog_.TemplateAt(place));
    // The flow uses these indexes beside levelSet, so they must count listed places, empty ones
    // included. With five levels listed and the one at place 1 failed, the last is still 4, not 3.
    for (int index : catalog_.skip) a.skippableLevels->Add(index);
    // This only logs. Construction carries on with whatever the list holds.
    if (catalog_.templates.empty()) engine::Log::Error("no playable level in {}", folder.string());
}

// Needs the race and the place label, so it comes after BuildRace.
void GameScene::WireLevelLoaded() {
    GameAssets& a = *assets_;
    // The level's own handlers reset first; the hub starts gameplay last.
    a.onLevelLoaded->AddListener([this] {
        // Looked up on each raise, since every load can bring a different level object.
        engine::GameObject* level = currentLevel();
        if (!level) return;
        if (auto* tiles = level->GetComponentInChildren<TilesHandler>()) tiles->OnLevelLoad();
    });
    a.onLevelLoaded->AddListener(race->gamePlay, &GamePlayManager::OnLevelLoad);
    a.onLevelLoaded->AddListener(placeLabel, &PositioningUi::OnLevelLoad);
    // Were this added earlier, gameplay would start while the tiles, the race rules or the label
    // still held the last level's state.
    a.onLevelLoaded->AddListener(gameManager, &GameManager::OnLevelLoaded);
}
