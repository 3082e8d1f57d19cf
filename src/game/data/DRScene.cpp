/*
 * Ties scene columns to row fields; the returned span views a function-local static, so it
 * outlives the call.
 */
#include "game/data/DRScene.h"

namespace hh::game {

std::span<const RowColumn<DRScene>> DRScene::Columns() {
    static const RowColumn<DRScene> s_Columns[] = {
        {1, "Id", &DRScene::m_Id},
        {3, "AssetName", &DRScene::m_AssetName},
        {4, "BackgroundMusicId", &DRScene::m_BackgroundMusicId},
    };
    return s_Columns;
}

} // namespace hh::game
