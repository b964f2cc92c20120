/*
 * Ties the text names used in templates and scenes to the C++ classes of the game's components. A
 * single function makes one Register call per class on engine::ComponentRegistry, and the includes
 * above it bring in the classes those calls need. A name can't be found in the registry before its
 * call has run, so the function has to come before the loading of content that uses these names. A
 * new component needs both its header and its line here.
 */
#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/backend/GameManagerTool.h"
#include "game/blocks/BlockTween.h"
#include "game/blocks/ColorBombBeam.h"
#include "game/board/EffectPoolList.h"
#include "game/core/BgmLoader.h"
#include "game/core/FPSDisplay.h"
#include "game/core/FakeLoading.h"
#include "game/core/FakeTitleUI.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingUI.h"
#include "game/core/LogoUI.h"
#include "game/core/PlaySoundOnEnable.h"
#include "game/core/SoundManager.h"
#include "game/core/TitleUI.h"
#include "game/core/VoiceManager.h"
#include "game/data/TableReader.h"
#include "game/ingame/ClearLogo.h"
#include "game/ingame/ComboTextTween.h"
#include "game/ingame/ExitPopupUI.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/HideEffect.h"
#include "game/ingame/ItemEffect.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/NoFlowerPopup.h"
#include "game/ingame/NoMovesPopupUI.h"
#include "game/ingame/PausePopupUI.h"
#include "game/ingame/QuitPopupUI.h"
#include "game/tutorial/TutorialPopupUI.h"
#include "game/ingame/ResultPopupUI.h"
#include "game/ingame/StartPopupUI.h"
#include "game/ingame/SwapReDrawLine.h"
#include "game/ingame/UseSkillforcus.h"
#include "game/lobby/AdmobManager.h"
#include "game/lobby/AttendPopupUI.h"
#include "game/lobby/BoostShopPopupUI.h"
#include "game/lobby/SkillShopPopupUI.h"
#include "game/lobby/BgmSeletMoveAndMusicPlay.h"
#include "game/lobby/MusicObject.h"
#include "game/lobby/MusicRoom.h"
#include "game/lobby/CoinShopPopupUI.h"
#include "game/lobby/GalleryItem.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/lobby/Panel_GalleryUI.h"
#include "game/lobby/Panel_Picture.h"
#include "game/lobby/ChapterScrollView.h"
#include "game/lobby/Daruma_Box_Open.h"
#include "game/lobby/Daruma_Box_WarnPopup.h"
#include "game/lobby/DropDownMenuUI.h"
#include "game/lobby/EpisodeBennerVer.h"
#include "game/lobby/FacebookManager.h"
#include "game/lobby/LanguagePopupUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/Lobby_ScrollView.h"
#include "game/lobby/OptionPopupUI.h"
#include "game/lobby/PreReservePopup.h"
#include "game/lobby/PushRewardPopup.h"
#include "game/lobby/RouletteBoxPopup.h"
#include "game/lobby/ScrollObject.h"
#include "game/lobby/StageItem.h"
#include "game/lobby/StageItemBannerVer.h"
#include "game/lobby/StageSellect.h"
#include "game/lobby/StageisOneHundred.h"
#include "game/lobby/StarBoxPopupUI.h"
#include "game/lobby/StarBoxWarnPopup.h"
#include "game/lobby/TestItem.h"
#include "game/lobby/TestRoulette.h"
#include "game/story/ChMotionController.h"
#include "game/story/ChMotionTextureLoader.h"
#include "game/story/CharacterSheet.h"
#include "game/story/DailyDialogTweenReset.h"
#include "game/story/DialogManager.h"
#include "game/story/LobbyTutorial.h"
#include "game/story/Panel_DialogeQuiz.h"
#include "game/story/Panel_Recollection.h"
#include "game/story/Panel_Episode.h"
#include "game/story/Panel_Unlock.h"
#include "game/story/QuizListPopup.h"
#include "game/story/RecollectionTextureLoader.h"
#include "game/story/Recollection_Epsode.h"
#include "game/story/SelectorMove.h"
#include "game/story/panel_DialogLobby.h"
#ifdef TQ_DEV_BUILD
#include "game/story/EpContoller.h"
#include "game/story/QuizCheatListPopup.h"
#endif

// Each call passes a type and a name but no object. The literal repeats the class name letter for
// letter, yet the compiler doesn't connect the two: renaming a class leaves its literal, and so
// the content using it, unchanged until someone edits both. No type or name is listed twice; keep
// it so when adding a line, since the ingame and story groups each come in two separate blocks.
void RegisterGameComponents() {
    using R = engine::ComponentRegistry;
    // core
    R::Register<GameManager>("GameManager");
    // DestroyEffect has no include of its own name; its declaration arrives through a header
    // called something else. Before dropping an include that matches no line here, such as
    // BlockTween.h or Panel_Unlock.h, check which classes it declares.
    R::Register<DestroyEffect>("DestroyEffect");
    R::Register<FakeLoading>("FakeLoading");
    R::Register<FPSDisplay>("FPSDisplay");
    R::Register<FakeTitleUI>("FakeTitleUI");
    R::Register<TitleUI>("TitleUI");
    R::Register<LoadingUI>("LoadingUI");
    R::Register<LogoUI>("LogoUI");
    R::Register<PlaySoundOnEnable>("PlaySoundOnEnable");
    R::Register<SoundManager>("SoundManager");
    R::Register<VoiceManager>("VoiceManager");
    R::Register<BgmLoader>("BgmLoader");
    // data
    R::Register<TableReader>("TableReader");
    // board
    R::Register<EffectPoolList>("EffectPoolList");
    // blocks
    R::Register<ColorBombBeam>("ColorBombBeam");
    // ingame
    R::Register<FieldUI>("FieldUI");
    R::Register<ClearLogo>("ClearLogo");
    R::Register<ComboTextTween>("ComboTextTween");
    R::Register<HideEffect>("HideEffect");
    R::Register<ItemEffect>("ItemEffect");
    // Copy unusual spellings like this one exactly into content. Changing only the literal would
    // part it from the templates and scenes that already use it.
    R::Register<UseSkillforcus>("UseSkillforcus");
    R::Register<SwapReDrawLine>("SwapReDrawLine");
    // story
    R::Register<RecollectionTextureLoader>("RecollectionTextureLoader");
    R::Register<DialogManager>("DialogManager");
    R::Register<ChMotionTextureLoader>("ChMotionTextureLoader");
    R::Register<ChMotionController>("ChMotionController");
    R::Register<CharacterSheet>("CharacterSheet");
    R::Register<DailyDialogTweenReset>("DailyDialogTweenReset");
    // lobby
    R::Register<LobbyUI>("LobbyUI");
    // AdmobManager and FacebookManager stand outside any platform or build condition, so their
    // names are registered in every build.
    R::Register<AdmobManager>("AdmobManager");
    R::Register<FacebookManager>("FacebookManager");
    R::Register<AttendPopupUI>("AttendPopupUI");
    R::Register<PreReservePopup>("PreReservePopup");
    R::Register<PushRewardPopup>("PushRewardPopup");
    R::Register<StarBoxPopupUI>("StarBoxPopupUI");
    R::Register<StarBoxWarnPopup>("StarBoxWarnPopup");
    R::Register<Daruma_Box_Open>("Daruma_Box_Open");
    R::Register<Daruma_Box_WarnPopup>("Daruma_Box_WarnPopup");
    R::Register<RouletteBoxPopup>("RouletteBoxPopup");
    // TestRoulette here and TestItem below are registered in every build too, whatever their names
    // suggest; only the lines inside TQ_DEV_BUILD are left out.
    R::Register<TestRoulette>("TestRoulette");
    R::Register<Lobby_ScrollView>("Lobby_ScrollView");
    R::Register<ChapterScrollView>("ChapterScrollView");
    R::Register<ScrollObject>("ScrollObject");
    R::Register<StageisOneHundred>("StageisOneHundred");
    // StageItemBannerVer and StageItem are separate classes under separate names, and content has
    // to give the full name of the one it wants.
    R::Register<StageItemBannerVer>("StageItemBannerVer");
    R::Register<StageItem>("StageItem");
    R::Register<StageSellect>("StageSellect");
    R::Register<TestItem>("TestItem");
    R::Register<EpisodeBennerVer>("EpisodeBennerVer");
    R::Register<DropDownMenuUI>("DropDownMenuUI");
    R::Register<OptionPopupUI>("OptionPopupUI");
    R::Register<LanguagePopupUI>("LanguagePopupUI");
    R::Register<LobbyBottomBar>("LobbyBottomBar");
    R::Register<Panel_GalleryUI>("Panel_GalleryUI");
    R::Register<GalleryItem>("GalleryItem");
    R::Register<Panel_Picture>("Panel_Picture");
    R::Register<CoinShopPopupUI>("CoinShopPopupUI");
    R::Register<MusicRoom>("MusicRoom");
    R::Register<SkillShopPopupUI>("SkillShopPopupUI");
    R::Register<BoostShopPopupUI>("BoostShopPopupUI");
    R::Register<MusicObject>("MusicObject");
    R::Register<BgmSeletMoveAndMusicPlay>("BgmSeletMoveAndMusicPlay");
    // backend
    R::Register<GameManagerTool>("GameManagerTool");
    // ingame
    R::Register<QuitPopupUI>("QuitPopupUI");
    // The group headings are for reading only: this class sits under ingame although its header is
    // in the tutorial folder. Moving a line to another group doesn't change the name it registers.
    R::Register<TutorialPopupUI>("TutorialPopupUI");
    R::Register<MsgPopupUI>("MsgPopupUI");
    R::Register<ExitPopupUI>("ExitPopupUI");
    R::Register<StartPopupUI>("StartPopupUI");
    R::Register<ResultPopupUI>("ResultPopupUI");
    R::Register<PausePopupUI>("PausePopupUI");
    R::Register<NoMovesPopupUI>("NoMovesPopupUI");
    R::Register<NoFlowerPopup>("NoFlowerPopup");
    // story
    R::Register<panel_DialogLobby>("panel_DialogLobby");
    // Panel_UnlockDaruma, Panel_UnlockEpisode and Panel_UnlockBGM are registered one by one, as no
    // name covers the three together.
    R::Register<Panel_UnlockDaruma>("Panel_UnlockDaruma");
    R::Register<Panel_Recollection>("Panel_Recollection");
    R::Register<Recollection_Epsode>("Recollection_Epsode");
    R::Register<SelectorMove>("SelectorMove");
    R::Register<LobbyTutorial>("LobbyTutorial");
    R::Register<Panel_UnlockEpisode>("Panel_UnlockEpisode");
    R::Register<Panel_UnlockBGM>("Panel_UnlockBGM");
    R::Register<Panel_DialogeQuiz>("Panel_DialogeQuiz");
    R::Register<Panel_Episode>("Panel_Episode");
    R::Register<QuizListPopup>("QuizListPopup");
    // QuizSelect, QuizItem and QuizBanner have no includes of their own names either, so they
    // depend on a header listed under another name.
    R::Register<QuizSelect>("QuizSelect");
    R::Register<QuizItem>("QuizItem");
    R::Register<QuizBanner>("QuizBanner");
#ifdef TQ_DEV_BUILD
    // These lines and their two includes stand under the same condition and must stay that way, or
    // a build without TQ_DEV_BUILD would not know the classes. In such a build this function
    // doesn't register the names, so content meant for it should not use them.
    R::Register<QuizCheatListPopup>("QuizCheatListPopup");
    R::Register<QuizCheatSelect>("QuizCheatSelect");
    R::Register<QuizCheatItem>("QuizCheatItem");
    R::Register<QuizCheatBanner>("QuizCheatBanner");
    R::Register<EpContoller>("EpContoller");
#endif
}
