<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th">
<context>
    <name>QObject</name>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>บลูทูธปิดอยู่</translation>
    </message>
    <message>
        <source>Bluetooth not available</source>
        <translation>บลูทูธไม่พร้อมใช้งาน</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>ไม่มีข้อผิดพลาด</translation>
    </message>
    <message>
        <source>Coarse/Fine location permission is not enabled</source>
        <translation>ไม่ได้เปิดใช้สิทธิ์เข้าถึงตำแหน่งโดยประมาณ/ตำแหน่งที่แน่นอน</translation>
    </message>
    <message>
        <source>Missing Location permission. Search is not possible</source>
        <translation>ไม่มีสิทธิ์เข้าถึงตำแหน่ง ไม่สามารถค้นหาได้</translation>
    </message>
    <message>
        <source>This platform is currently unsupported for beacon monitoring and ranging</source>
        <translation>แพลตฟอร์มนี้ยังไม่รองรับการตรวจสอบบีคอนและการวัดระยะทาง</translation>
    </message>
    <message>
        <source>The Bluetooth adaptor is powered off, power it on before doing discovery</source>
        <translation>อะแดปเตอร์บลูทูธปิดอยู่ โปรดเปิดก่อนค้นหาอุปกรณ์</translation>
    </message>
    <message>
        <source>Bluetooth unavailable or powered off</source>
        <translation>บลูทูธไม่พร้อมใช้งานหรือปิดอยู่</translation>
    </message>
    <message>
        <source>Device discovery is currently running. Please try after it completes</source>
        <translation>กำลังค้นหาอุปกรณ์อยู่ โปรดลองอีกครั้งหลังจากการค้นหาเสร็จสิ้น</translation>
    </message>
    <message>
        <source>Writing or reading from the device resulted in an error</source>
        <translation>เกิดข้อผิดพลาดขณะเขียนข้อมูลลงหรืออ่านข้อมูลจากอุปกรณ์</translation>
    </message>
    <message>
        <source>An unknown error has occurred</source>
        <translation>เกิดข้อผิดพลาดที่ไม่ทราบสาเหตุ</translation>
    </message>
    <message>
        <source>Creating session failed</source>
        <translation>สร้างเซสชันไม่สำเร็จ</translation>
    </message>
    <message>
        <source>Cannot start region monitoring</source>
        <translation>ไม่สามารถเริ่มการตรวจสอบพื้นที่ได้</translation>
    </message>
    <message>
        <source>Cannot start region ranging</source>
        <translation>ไม่สามารถเริ่มการวัดระยะทางในพื้นที่ได้</translation>
    </message>
    <message>
        <source>Cannot stop region monitoring</source>
        <translation>ไม่สามารถหยุดการตรวจสอบพื้นที่ได้</translation>
    </message>
    <message>
        <source>Cannot stop region ranging</source>
        <translation>ไม่สามารถหยุดการวัดระยะทางในพื้นที่ได้</translation>
    </message>
    <message>
        <source> is not a valid UUID.</source>
        <translation> ไม่ใช่ UUID ที่ถูกต้อง</translation>
    </message>
    <message>
        <source>Unsupported combination of major and minor parameters</source>
        <translation>ไม่รองรับการใช้พารามิเตอร์ major และ minor ร่วมกันในลักษณะนี้</translation>
    </message>
    <message>
        <source>LowEnergy controller disconnected</source>
        <translation>การเชื่อมต่อกับตัวควบคุมบลูทูธพลังงานต่ำถูกตัด</translation>
    </message>
    <message>
        <source>Unsupported platform</source>
        <translation>ไม่รองรับแพลตฟอร์มนี้</translation>
    </message>
    <message>
        <source>Write refused: the link is down and reconnecting</source>
        <translation>การเขียนถูกปฏิเสธ: ลิงก์ขาดและกำลังเชื่อมต่อใหม่</translation>
    </message>
    <message>
        <source>Write refused: the device is not connected</source>
        <translation>การเขียนถูกปฏิเสธ: อุปกรณ์ไม่ได้เชื่อมต่อ</translation>
    </message>
    <message>
        <source>The device offers no Bluetooth LE UART service (Nordic UART Service)</source>
        <translation>อุปกรณ์ไม่มีบริการ UART ของ Bluetooth LE (Nordic UART Service)</translation>
    </message>
    <message>
        <source>The device refused to send its UART data</source>
        <translation>อุปกรณ์ปฏิเสธการส่งข้อมูล UART</translation>
    </message>
    <message>
        <source>The Bluetooth Low Energy link to the device was lost</source>
        <translation>ลิงก์ Bluetooth Low Energy กับอุปกรณ์ขาดหาย</translation>
    </message>
</context>
</TS>
