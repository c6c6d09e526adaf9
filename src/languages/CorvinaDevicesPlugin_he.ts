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
        <source>Host not found</source>
        <translation>המארח לא נמצא</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>החיבור נדחה: שום דבר לא מאזין בפתחה</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>הצד השני סגר את החיבור</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>אין תשובה: תם הזמן לחיבור</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>החיבור נכשל</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>לא מחובר: לא נשלח דבר</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>אין מארח להתחבר אליו</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>הפתחה אינה בין 1 ל־65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd אינו פועל במארח ובפתחה האלה</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd דחה בקשה</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>הצד השני אינו gpsd: הוא שלח שורה שאינה JSON</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd אינו מקבל נתונים עבור המקלטים שלו</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>הפתחה בשימוש</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>לא ניתן להאזין בפתחה</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>זו אינה כתובת להאזנה</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>זו אינה כתובת של שולח</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>לא מאזין: לא נשלח דבר</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>עדיין לא נשמע שולח לכתוב אליו</translation>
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
