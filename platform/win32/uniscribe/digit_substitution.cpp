// Uniscribe's digit substitution: which digits a locale shows, and the fields of SCRIPT_CONTROL
// and SCRIPT_STATE that carry the choice to ScriptStringAnalyse. The layer's locales all write
// European digits, so every locale records SCRIPT_DIGITSUBSTITUTE_NONE.
#include <usp10.h>

HRESULT WINAPI ScriptRecordDigitSubstitution(LCID locale, SCRIPT_DIGITSUBSTITUTE* psds) {
    if (psds == nullptr) return E_INVALIDARG;
    if (locale == LOCALE_USER_DEFAULT) locale = GetUserDefaultLCID();
    if (locale == LOCALE_SYSTEM_DEFAULT) locale = GetSystemDefaultLCID();
    const WORD language = PRIMARYLANGID(LANGIDFROMLCID(locale));
    *psds = SCRIPT_DIGITSUBSTITUTE{};
    psds->NationalDigitLanguage = language;
    psds->TraditionalDigitLanguage = language;
    psds->DigitSubstitute = SCRIPT_DIGITSUBSTITUTE_NONE;
    return S_OK;
}

HRESULT WINAPI ScriptApplyDigitSubstitution(const SCRIPT_DIGITSUBSTITUTE* psds, SCRIPT_CONTROL* psc,
                                            SCRIPT_STATE* pss) {
    if (psc == nullptr || pss == nullptr) return E_INVALIDARG;
    SCRIPT_DIGITSUBSTITUTE recorded{};
    if (psds == nullptr) {
        ScriptRecordDigitSubstitution(LOCALE_USER_DEFAULT, &recorded);
        psds = &recorded;
    }
    switch (psds->DigitSubstitute) {
        case SCRIPT_DIGITSUBSTITUTE_CONTEXT:
            psc->uDefaultLanguage = psds->NationalDigitLanguage;
            psc->fContextDigits = 1;
            pss->fDigitSubstitute = 1;
            return S_OK;
        case SCRIPT_DIGITSUBSTITUTE_NONE:
            psc->uDefaultLanguage = psds->NationalDigitLanguage;
            psc->fContextDigits = 0;
            pss->fDigitSubstitute = 0;
            return S_OK;
        case SCRIPT_DIGITSUBSTITUTE_NATIONAL:
            psc->uDefaultLanguage = psds->NationalDigitLanguage;
            psc->fContextDigits = 0;
            pss->fDigitSubstitute = 1;
            return S_OK;
        case SCRIPT_DIGITSUBSTITUTE_TRADITIONAL:
            psc->uDefaultLanguage = psds->TraditionalDigitLanguage;
            psc->fContextDigits = 0;
            pss->fDigitSubstitute = 1;
            return S_OK;
        default: return E_INVALIDARG;
    }
}
