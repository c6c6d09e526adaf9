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
        <translation>ปฏิเสธการเขียน: ลิงก์ขาดและกำลังเชื่อมต่อใหม่</translation>
    </message>
    <message>
        <source>Host not found</source>
        <translation>ไม่พบโฮสต์</translation>
    </message>
    <message>
        <source>Connection refused: nothing listens on the port</source>
        <translation>การเชื่อมต่อถูกปฏิเสธ: ไม่มีสิ่งใดรอฟังที่พอร์ต</translation>
    </message>
    <message>
        <source>Connection closed by the peer</source>
        <translation>อีกฝ่ายปิดการเชื่อมต่อ</translation>
    </message>
    <message>
        <source>No answer: the connection timed out</source>
        <translation>ไม่มีการตอบกลับ: การเชื่อมต่อหมดเวลา</translation>
    </message>
    <message>
        <source>The connection failed</source>
        <translation>การเชื่อมต่อล้มเหลว</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>ไม่ได้เชื่อมต่อ: ไม่มีการส่งสิ่งใด</translation>
    </message>
    <message>
        <source>No host to connect to</source>
        <translation>ไม่มีโฮสต์ให้เชื่อมต่อ</translation>
    </message>
    <message>
        <source>The port is not between 1 and 65535</source>
        <translation>พอร์ตไม่อยู่ระหว่าง 1 ถึง 65535</translation>
    </message>
    <message>
        <source>gpsd is not running at that host and port</source>
        <translation>gpsd ไม่ได้ทำงานที่โฮสต์และพอร์ตนั้น</translation>
    </message>
    <message>
        <source>gpsd refused a request</source>
        <translation>gpsd ปฏิเสธคำขอ</translation>
    </message>
    <message>
        <source>The peer is not gpsd: it sent a line that is not JSON</source>
        <translation>อีกฝ่ายไม่ใช่ gpsd: ส่งบรรทัดที่ไม่ใช่ JSON มา</translation>
    </message>
    <message>
        <source>gpsd takes no data for its receivers</source>
        <translation>gpsd ไม่รับข้อมูลสำหรับเครื่องรับของตน</translation>
    </message>
    <message>
        <source>Port in use</source>
        <translation>พอร์ตถูกใช้งานอยู่</translation>
    </message>
    <message>
        <source>Cannot listen on the port</source>
        <translation>ไม่สามารถรอฟังที่พอร์ตได้</translation>
    </message>
    <message>
        <source>Not an address to listen on</source>
        <translation>ไม่ใช่ที่อยู่สำหรับรอฟัง</translation>
    </message>
    <message>
        <source>Not a sender&apos;s address</source>
        <translation>ไม่ใช่ที่อยู่ของผู้ส่ง</translation>
    </message>
    <message>
        <source>Not listening: nothing was sent</source>
        <translation>ไม่ได้รอฟัง: ไม่มีการส่งสิ่งใด</translation>
    </message>
    <message>
        <source>No sender heard yet to write to</source>
        <translation>ยังไม่ได้ยินผู้ส่งที่จะเขียนถึง</translation>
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
