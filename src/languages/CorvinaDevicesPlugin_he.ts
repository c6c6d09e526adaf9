<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth כבוי</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>Bluetooth אינו זמין</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>אין שגיאה</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>הרשאת מיקום משוער/מדויק אינה מופעלת</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>חסרה הרשאת מיקום. לא ניתן לבצע חיפוש</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>פלטפורמה זו אינה תומכת כעת בניטור משואות ובמדידת מרחק אליהן</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>מתאם ה-Bluetooth כבוי, יש להפעיל אותו לפני חיפוש מכשירים</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>Bluetooth אינו זמין או כבוי</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>חיפוש מכשירים מתבצע כעת. נא לנסות שוב לאחר שיסתיים</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>אירעה שגיאה בעת כתיבה למכשיר או קריאה ממנו</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>אירעה שגיאה לא ידועה</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>יצירת ההפעלה נכשלה</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>לא ניתן להתחיל ניטור אזור</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>לא ניתן להתחיל מדידת מרחק באזור</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>לא ניתן לעצור ניטור אזור</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>לא ניתן לעצור מדידת מרחק באזור</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> אינו UUID חוקי.</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>השילוב של הפרמטרים major ו-minor אינו נתמך</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>החיבור לבקר Bluetooth Low Energy נותק</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>הפלטפורמה אינה נתמכת</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>הכתיבה נדחתה: הקישור מנותק ומתחבר מחדש</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>הכתיבה נדחתה: ההתקן אינו מחובר</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>ההתקן אינו מציע שירות UART של Bluetooth LE ‏(Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>ההתקן סירב לשלוח את נתוני ה-UART שלו</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>הקישור בטכנולוגיית Bluetooth Low Energy להתקן אבד</translation>
    </message>
</context>
</TS>
